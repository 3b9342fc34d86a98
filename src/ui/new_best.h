// NewBest: the new-best-score screen: the score that beat the best.
//
//   screen->Data(score, level, rows);   // level is not shown
//
// `best`, when set, shows the score as the new best; `place`, when set, the player's place
// among the rows (LeaderBoardData::PlayerPlace).
//
// Depends on: core/mb.h, ui/format_txt.h, combat/leader_board_data.h.
#pragma once

#include "core/game_links.h"
#include "core/mb.h"

namespace nb {

class FormatTxt;

class NewBest : public MB {
  public:
    Ref<FormatTxt> score;
    Ref<FormatTxt> best;
    Ref<FormatTxt> place;

    void Data(float scoreValue, int level, const LeaderBoardList& datas);
};

} // namespace nb
