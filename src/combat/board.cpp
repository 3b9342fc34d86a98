/*
 * Raises the board's two gem events with a freshly built record; firing an action sets the turn to
 * Busy even when nobody listens.
 */
#include "combat/board.h"

#include "combat/turn_manager.h"

namespace nb {

void Board::GemPower(GemType curGem, int curCount) {
    if (!OnGemSelected.HasSubscribers()) return;
    OnGemSelected(this, GemMatchEventArgs(curGem, curCount));
}

void Board::FightActioon(GemType curGem, int curCount) {
    if (OnblockDestroyed.HasSubscribers()) OnblockDestroyed(this, GemMatchEventArgs(curGem, curCount));
    TurnManager::Instance()->SetTurn(TurnManager::Turn::Busy);
}

} // namespace nb
