// LevelCompleted: the level-completed screen: the level number and the result leaderboard;
// it reloads the scene `time` seconds after it is shown (0 or less: only the Replay button
// does).
//
//   screen->Data(level, rows);   // then A::Replay(time) when time > 0
//
// Depends on: core/mb.h, core/a.h (Replay), ui/format_txt.h, ui/leader_board.h.
#pragma once

#include "core/game_links.h"
#include "core/mb.h"

namespace nb {

class FormatTxt;
class LeaderBoard;

class LevelCompleted : public MB {
  public:
    Ref<FormatTxt> level;
    Ref<LeaderBoard> leaderBoard;
    float time = 1;

    void Data(int levelValue, const LeaderBoardList& datas);
};

} // namespace nb
