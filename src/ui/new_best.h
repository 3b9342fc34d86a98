// NewBest: the new-best-score screen: the score that beat the best.
//
//   screen->Data(score, level, rows);   // level and rows are not shown
//
// Depends on: core/mb.h, ui/format_txt.h.
#pragma once

#include "core/game_links.h"
#include "core/mb.h"

namespace nb {

class FormatTxt;

class NewBest : public MB {
  public:
    Ref<FormatTxt> score;

    void Data(float scoreValue, int level, const LeaderBoardList& datas);
};

} // namespace nb
