/*
 * Keeps the running level's figures in the run state and passes score, clock, kills and coins to
 * the HUD through the game's links. StartLevel has to come first, since it notes the score that
 * CompleteLevel later subtracts. In between, Tick and Answered fill the record, while blows,
 * knock-outs and the final bonuses all go through AddScore.
 */
#include "core/progress.h"

#include "core/extension_data.h"
#include "core/game_controller.h"
#include "core/game_links.h"
#include "core/practice_round.h"
#include "core/run_state.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace nb {

namespace {
using LevelState = RunState::Progress;
LevelState& Current() { return RunState::Get().progress; }

void ShowClock() {
    LevelState& level = Current();
    const int whole = int(level.record.seconds);
    // Tick runs every frame, so times from 12.0 to 12.9 send one update; a fresh state's -1 lets
    // second 0 through.
    if (whole == level.secondShown) return;
    level.secondShown = whole;
    GameController::Links().HudTime(level.record.seconds);
}
} // namespace

const LevelRecord& Progress::Record() { return Current().record; }

float Progress::MedianAnswer() {
    // Works on a copy because nth_element reorders its input.
    std::vector<float> answers = Current().answers;
    if (answers.empty()) return 0;
    const size_t middle = answers.size() / 2;
    std::nth_element(answers.begin(), answers.begin() + long(middle), answers.end());
    if (answers.size() % 2 == 1) return answers[middle];
    const float upper = answers[middle];
    // With an even count the lower middle is the largest of the front part: 4, 1, 3, 2 gives upper
    // 3 and lower 2, so 2.5.
    return (*std::max_element(answers.begin(), answers.begin() + long(middle)) + upper) / 2;
}

float Progress::LevelFill(int kills, int botsLeft) {
    const int total = kills + std::max(botsLeft, 0);
    return total > 0 ? float(kills) / float(total) : 0;
}

float Progress::TimeBonus(float seconds, float par) {
    // For example, par 120 and 75.5 seconds leave 44.5, floored to 44, for 88 points; a slower
    // finish gives 0.
    return kTimePoints * std::floor(std::max(par - seconds, 0.0f));
}

float Progress::AccuracyBonus(int wrongDrops, int level) {
    return wrongDrops == 0 ? kAccuracyPoints * float(std::max(level, 1)) : 0;
}

void Progress::StartLevel() {
    Current() = LevelState{};
    Current().scoreAtStart = GameController::Score;
    ShowClock();
}

void Progress::Tick(float dt) {
    Current().record.seconds += dt;
    ShowClock();
}

void Progress::AddScore(float points) {
    // Saturates rather than reaching infinity, which the store would read back as damage.
    GameController::Score = std::min(GameController::Score + points, std::numeric_limits<float>::max());
    GameController::Links().HudScore(GameController::Score);
    OnScoreChanged();
}

void Progress::KnockOut(int botsLeft) {
    // Kills rises first, so botsLeft must already exclude the fallen bot: a third kill with one
    // left shows 3 / 4.
    ++GameController::Kills;
    AddScore(kKnockOutPoints * float(GameController::Level));
    GameLinks& links = GameController::Links();
    links.HudKills(GameController::Kills);
    const int kills = GameController::Kills;
    links.HudLevelBar(GameController::Level, LevelFill(kills, botsLeft), 0,
                      std::to_string(kills) + " / " + std::to_string(kills + std::max(botsLeft, 0)), 1);
}

void Progress::Answered(float seconds) {
    LevelRecord& record = Current().record;
    ++record.exchanges;
    Current().answers.push_back(seconds);
    if (record.fastestAnswer <= 0 || seconds < record.fastestAnswer) record.fastestAnswer = seconds;
}

// Run once per level, as a second call would add the bonuses and coins again.
void Progress::CompleteLevel() {
    LevelState& level = Current();
    LevelRecord& record = level.record;
    record.completed = true;
    record.wrongDrops = GameController::WrongDrops;
    record.timeBonus = TimeBonus(record.seconds, GameController::GameTime);
    record.accuracyBonus = AccuracyBonus(record.wrongDrops, GameController::Level);
    // The bonuses must be in Score before levelScore is taken as the difference from the start.
    AddScore(record.timeBonus + record.accuracyBonus);
    record.levelScore = std::max(GameController::Score - level.scoreAtStart, 0.0f);
    if (PracticeRound::Active()) return; // a practice round earns no coins
    // The stored count is kept within what the store takes (nine digits); so is a level's share,
    // which a very late level's bonus could carry past an int.
    record.coins = int(std::min(double(record.levelScore) / kPointsPerCoin, 999'999'999.0));
    // Adding in long long keeps the sum from overflowing int before the cap applies.
    GameController::Coin = int(std::min<long long>(999'999'999LL, (long long)GameController::Coin + record.coins));
    ExtensionData::Raise(Data::Coin, GameController::Coin);
    GameController::Links().HudCoin(GameController::Coin);
}

void Progress::RowsChanged() {
    GameLinks& links = GameController::Links();
    links.HudLeaderBoard(links.GetDatas());
}

} // namespace nb
