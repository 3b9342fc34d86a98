// LevelCompleted: the level-completed screen: the level number and the result leaderboard;
// it reloads the scene `time` seconds after it is shown (0 or less: only the Replay button
// does).
//
//   screen->Data(level, rows);        // then A::Replay(time) when time > 0
//   screen->CountUp(record, score);   // the level's figures count up from 0, then NEXT shows
//
// The level's figures (core/progress.h), each shown when its widget is set: the score, the
// playing time (minutes and seconds), the exchanges, the wrong drops, the fastest answer (in
// seconds, one decimal) and the coins earned. They count up together over countUpSeconds of
// scaled time, easing out; once they stand, `next` (the button that goes on, hidden until then)
// is shown, so that a player who reads slowly is never hurried. Its UIButton is the screen's
// default: Enter presses it. `practice`, when set, is shown only after a practice round
// (core/practice_round.h), which stores nothing of the player's progress.
//
// Depends on: core/mb.h, core/a.h (Replay), core/progress.h, core/practice_round.h,
// ui/format_txt.h, ui/hud_time.h, ui/leader_board.h.
#pragma once

#include "core/game_links.h"
#include "core/mb.h"
#include "core/progress.h"
#include "platform/routine.h"

namespace nb {

class FormatTxt;
class HudTime;
class LeaderBoard;

class LevelCompleted : public MB {
  public:
    Ref<FormatTxt> level;
    Ref<LeaderBoard> leaderBoard;
    float time = 1;

    // ---- the level's figures
    Ref<FormatTxt> score, exchanges, wrongDrops, fastest, coins;
    Ref<nb::HudTime> clock;
    Ref<SceneObject> next;
    Ref<SceneObject> practice;
    float countUpSeconds = 1.5f;

    void Data(int levelValue, const LeaderBoardList& datas);
    void CountUp(const LevelRecord& record, float scoreValue);
    bool countedUp() const { return countedUp_; }

  private:
    Routine CountUpRoutine(LevelRecord record, float scoreValue);
    void Show(const LevelRecord& record, float scoreValue, float share);

    bool countedUp_ = false;
};

} // namespace nb
