/*
 * Builds the bot list once, in ascending z, then shortens it as bots die, and announces each
 * change of turn. The hooks must be installed before Init runs, or the list stays empty.
 */
#include "core/turn_manager.h"

#include <algorithm>

namespace nb {

namespace {
const bool kRunsAfterGameController =
    (Engine::SetExecutionOrder<TurnManager>(TurnManager::kExecutionOrder), true);
} // namespace

bool MB::IsPlayerTurn() { return TurnManager::Instance()->turn == TurnManager::Turn::playerTurn; }

void TurnManager::Init() {
    std::vector<Component*> found = botHooks.list ? botHooks.list() : std::vector<Component*>{};
    std::stable_sort(found.begin(), found.end(), [](Component* a, Component* b) {
        return a->transform()->position().z < b->transform()->position().z;
    });
    Bots.assign(found.begin(), found.end());
    if (!botHooks.subscribeDeath) return;
    for (Component* bot : found)
        botHooks.subscribeDeath(bot, this);
}

void TurnManager::SetTurn(Turn t) {
    // Handlers run while `turn` still holds the old value, so they must take the new one from the
    // argument.
    if (t != turn && OnTurnChanged.HasSubscribers()) OnTurnChanged(this, t);
    turn = t;
}

void TurnManager::OnBotDeath(Object* sender) {
    // A null sender matches nothing. Erasing keeps the others in order, so the front stays the
    // next target.
    auto it = std::find_if(Bots.begin(), Bots.end(),
                           [&](const Ref<Component>& bot) { return sender && bot.id() == sender->id(); });
    if (it != Bots.end()) Bots.erase(it);
}

} // namespace nb
