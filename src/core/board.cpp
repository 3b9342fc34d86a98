/*
 * Raises the board's two gem events, the fired one followed by a report to the turn manager.
 */
#include "core/board.h"

#include "core/turn_manager.h"

namespace nb {

void Board::GemPower(GemType curGem, int curCount) {
    if (!OnGemSelected.HasSubscribers()) return;
    OnGemSelected(this, GemMatchEventArgs(curGem, curCount));
}

void Board::FightActioon(GemType curGem, int curCount) {
    if (OnblockDestroyed.HasSubscribers()) OnblockDestroyed(this, GemMatchEventArgs(curGem, curCount));
    // Runs even when nobody listens.
    TurnManager::Instance()->ActionFired();
}

} // namespace nb
