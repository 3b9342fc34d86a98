#include "ui/new_best.h"

#include "ui/format_txt.h"

namespace nb {

void NewBest::Data(float scoreValue, int /*level*/, const LeaderBoardList& /*datas*/) {
    if (score) score->Data(scoreValue);
}

} // namespace nb
