/*
 * Data fills the fixed parts and may schedule the reload; CountUp restarts a routine that redraws
 * the figures each frame through Show, then reveals next.
 */
#include "ui/level_completed.h"

#include "core/a.h"
#include "core/practice_round.h"
#include "platform/engine.h"
#include "ui/format_txt.h"
#include "ui/hud_time.h"
#include "ui/leader_board.h"
#include "util/M.h"

#include <cmath>

namespace nb {

void LevelCompleted::Data(int levelValue, const LeaderBoardList& datas) {
    if (level) level->Data(float(levelValue));
    if (leaderBoard) leaderBoard->Data(datas);
    if (practice) practice->SetActive(PracticeRound::Active());
    if (time > 0) A::Replay(time);
}

void LevelCompleted::CountUp(const LevelRecord& record, float scoreValue) {
    countedUp_ = false;
    if (next) next->SetActive(false);
    // An earlier count left running would write to the same widgets and show next too soon.
    StopAllRoutines();
    StartRoutine(CountUpRoutine(record, scoreValue));
}

// Takes the record by value because the routine outlives the call that starts it.
Routine LevelCompleted::CountUpRoutine(LevelRecord record, float scoreValue) {
    for (float t = 0; t < countUpSeconds; t += Time::deltaTime()) {
        const float f = M::Clamp01(t / countUpSeconds);
        // Eases out: at half the time, f = 0.5 gives a share of 0.75.
        Show(record, scoreValue, 1 - (1 - f) * (1 - f));
        co_await NextFrame{};
    }
    // The loop stops short of a full share, so the final figures are set here.
    Show(record, scoreValue, 1);
    countedUp_ = true;
    if (next) next->SetActive(true);
}

// Whole numbers count in whole steps; the fastest answer in tenths of a second.
void LevelCompleted::Show(const LevelRecord& record, float scoreValue, float share) {
    auto part = [share](float value) { return std::floor(value * share); };
    if (score) score->Data(part(scoreValue));
    if (exchanges) exchanges->Data(part(float(record.exchanges)));
    if (wrongDrops) wrongDrops->Data(part(float(record.wrongDrops)));
    if (coins) coins->Data(part(float(record.coins)));
    if (clock) clock->Data(part(record.seconds));
    // At full share 2.34 becomes 23.4, rounds to 23 and shows as 2.3.
    if (fastest) fastest->Data(std::round(record.fastestAnswer * 10 * share) / 10);
}

} // namespace nb
