// Progress: the writers of the level's progress figures (score, knock-outs, clock, level bar,
// coins) and the record of the level the result screen counts up.
//
//   Progress::StartLevel();          the game controller's first run: a fresh record, clock 0
//   Progress::Tick(dt);              each frame while Playing: the clock runs
//   Progress::AddScore(44);          a blow the player landed: Score (saturating at the largest
//                                    float) and the HUD
//   Progress::KnockOut(botsLeft);    a bot fell: Kills, 50 x the level, the level bar
//   Progress::Answered(3.2f);        a right answer fired the player's action
//   Progress::CompleteLevel();       the level is won: its bonus and its coins
//   Progress::Record()               the level so far (or as it ended)
//   Progress::MedianAnswer()         the median of its right answers' times (0 before the first)
//   Progress::RowsChanged();         a fighter's row changed: the HUD ranks them again
//   Progress::OnScoreChanged         raised after every change of Score made here (the player's
//                                    row follows it)
//
// The rules, in one place:
//   a blow                the damage it deals (its count x the action's multiplier)
//   a knock-out           kKnockOutPoints x the level
//   a completed level     time bonus: kTimePoints for each whole second under the par time
//                         (GameController::GameTime, the designer's gameTime, 120 by default);
//                         accuracy bonus: kAccuracyPoints x the level with no wrong drop
//   coins                 one for every kPointsPerCoin points the level won, stored in Coin
//                         (none in a practice round, core/practice_round.h)
//   level bar             knock-outs / bots in the level (knocked out + still standing)
// The clock is the level's playing time: it counts scaled frame time only while the game is
// Playing, so it stops under pause and in the settings panel; the HUD gets it once a second.
//
// Every value it writes is a game value of the game controller (Score, Kills, Coin,
// WrongDrops is read); the screens are reached through GameController::Links().
//
// Depends on: platform/event.h, core/game_controller.h, core/extension_data.h, core/game_links.h.
#pragma once

#include "platform/event.h"

namespace nb {

struct LevelRecord {
    float seconds = 0;       // the level's playing time
    int exchanges = 0;       // right answers, each firing one action
    float fastestAnswer = 0; // seconds from an equation to its right answer; 0 before the first
    int wrongDrops = 0;      // taken from GameController::WrongDrops when the level is won
    float levelScore = 0;    // points won in this level, bonus included
    float timeBonus = 0;
    float accuracyBonus = 0;
    int coins = 0; // earned by the level (added to Coin)
    bool completed = false;
};

class Progress {
  public:
    static constexpr float kKnockOutPoints = 50;
    static constexpr float kTimePoints = 2;
    static constexpr float kAccuracyPoints = 100;
    static constexpr float kPointsPerCoin = 25;

    static void StartLevel();
    static void Tick(float dt);
    static void AddScore(float points);
    static void KnockOut(int botsLeft);
    static void Answered(float seconds);
    static void CompleteLevel();
    static void RowsChanged();
    static inline Event<> OnScoreChanged;

    static const LevelRecord& Record();
    static float MedianAnswer();
    // The level bar's fill for `kills` knocked out with `botsLeft` still standing (0 with none).
    static float LevelFill(int kills, int botsLeft);
    // What a won level adds: the time bonus for `seconds` against `par`, the accuracy bonus.
    static float TimeBonus(float seconds, float par);
    static float AccuracyBonus(int wrongDrops, int level);
};

} // namespace nb
