// TurnManager: whose turn it is, and the living bots in the order the player meets them.
//
//   TurnManager* turns = TurnManager::Instance();
//   turns->PlayerActed();                           // the player's action landed: EnemyTurn
//   turns->OnTurnChanged.Subscribe(this, &Bot::OnTurnChanged);   // (manager, new turn)
//   Character* next = turns->GetFirstTarget();      // nearest living bot by z, or nullptr
//
// The turn manager alone changes the turn. The components ask it for the change their step of
// the exchange makes, and it sets the turn by SetTurn's rule (OnTurnChanged only on a change,
// raised before the new turn is stored):
//   PlayerArrived()   playerTurn   the player has reached its target; a challenge starts
//   ActionFired()     Busy         a correct answer fired the player's action (the board)
//   PlayerActed()     EnemyTurn    the player's blow has landed, or its protect began
//   BotActed()        playerTurn   the bot has begun its action; again when its blow lands
//   BotLeft()         playerTurn   the bot stopped listening to turns, at its death
// MB::IsPlayerTurn() reads the turn from here.
//
// Init (at the first run) lists the scene's bots, sorts them stably by world z and subscribes
// OnBotDeath to each one's death, so a dead bot has left the list before later death handlers
// (the player's) ask for the next target. A bot created after that first run is not listed.
// Its first run comes after the game controller's (which places the bots) and before the
// player fighter's: execution order kExecutionOrder.
//
// The bots are reached through `botHooks`, which the bot module installs, so that turns do not
// depend on the fighter classes: `list` gives the scene's bots in scene order, `subscribeDeath`
// makes a bot's death call OnBotDeath(bot).
//
// Depends on: core/singleton.h, platform/event.h.
#pragma once

#include "core/singleton.h"
#include "platform/event.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace nb {

class Character;

class TurnManager : public Singleton<TurnManager> {
  public:
    static constexpr int kExecutionOrder = -50;

    enum class Turn : int32_t { playerTurn = 0, EnemyTurn = 1, Busy = 2 };

    struct BotHooks {
        std::function<std::vector<Component*>()> list;
        std::function<void(Component* bot, TurnManager* manager)> subscribeDeath;
    };
    static inline BotHooks botHooks;

    Turn turn = Turn::playerTurn;
    Event<TurnManager*, Turn> OnTurnChanged;

    void Init();
    void SetTurn(Turn t);

    // ---- the turn changes of an exchange (above)
    void PlayerArrived() { SetTurn(Turn::playerTurn); }
    void ActionFired() { SetTurn(Turn::Busy); }
    void PlayerActed() { SetTurn(Turn::EnemyTurn); }
    void BotActed() { SetTurn(Turn::playerTurn); }
    void BotLeft() { SetTurn(Turn::playerTurn); }

    // The first listed bot (C is the caller's view of it, Character by default); nullptr when
    // none is left.
    template <class C = Character> C* GetFirstTarget() const {
        return Bots.empty() ? nullptr : dynamic_cast<C*>(Bots.front().get());
    }
    // A bot's death: `sender` leaves the list (nothing happens when it is not in it).
    void OnBotDeath(Object* sender);

    // The listed bots, nearest first.
    const std::vector<Ref<Component>>& bots() const { return Bots; }

    void OnStart() override { Init(); }

  private:
    std::vector<Ref<Component>> Bots;
};

} // namespace nb
