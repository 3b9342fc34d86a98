// GameOver: a game-over screen: the score, the best score and the result leaderboard.
//
//   screen->Data(score, best, level, rows);   // level is not shown
//
// `place`, when set, shows the player's place among the rows (LeaderBoardData::PlayerPlace:
// every row by score, fallen rivals too). `practice`, when set, is shown only after a practice
// round (core/practice_round.h), which stores nothing of the player's progress.
//
// Depends on: core/mb.h, core/practice_round.h, ui/format_txt.h, ui/leader_board.h,
// combat/leader_board_data.h.
#pragma once

#include "core/game_links.h"
#include "core/mb.h"

namespace nb {

class FormatTxt;
class LeaderBoard;

class GameOver : public MB {
  public:
    Ref<FormatTxt> score;
    Ref<FormatTxt> best;
    Ref<LeaderBoard> leaderBoard;
    Ref<FormatTxt> place;
    Ref<SceneObject> practice;

    void Data(float scoreValue, float bestValue, int level, const LeaderBoardList& datas);
};

} // namespace nb
