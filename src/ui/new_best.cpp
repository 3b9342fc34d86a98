#include "ui/new_best.h"

#include "combat/leader_board_data.h"
#include "ui/format_txt.h"

namespace nb {

void NewBest::Data(float scoreValue, int /*level*/, const LeaderBoardList& datas) {
    if (score) score->Data(scoreValue);
    if (best) best->Data(scoreValue); // the score is the best now
    if (place) place->Data(float(LeaderBoardData::PlayerPlace(datas)));
}

} // namespace nb
