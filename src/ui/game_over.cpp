/*
 * Passes each figure to its widget, skipping those not set.
 */
#include "ui/game_over.h"

#include "combat/leader_board_data.h"
#include "core/practice_round.h"
#include "ui/format_txt.h"
#include "ui/leader_board.h"

namespace nb {

void GameOver::Data(float scoreValue, float bestValue, int /*level*/, const LeaderBoardList& datas) {
    if (score) score->Data(scoreValue);
    if (best) best->Data(bestValue);
    // The board ranks a copy, so the place below is looked up in the rows as the caller ordered
    // them.
    if (leaderBoard) leaderBoard->Data(datas);
    if (place) place->Data(float(LeaderBoardData::PlayerPlace(datas)));
    if (practice) practice->SetActive(PracticeRound::Active());
}

} // namespace nb
