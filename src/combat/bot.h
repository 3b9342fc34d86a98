// Bot: an enemy fighter. Idle until the player's fighter reaches it and calls SubscribeTurn;
// from then on every EnemyTurn (while alive) runs its turn routine:
//
//   1 s wait; the badge breaks into Count copies that fly out around the bot; the badge hides;
//   the copies fly in one by one, 0.5 / Count s apart (each landing charges the equipment:
//   GetAfterAction); 0.5 / Count s after the last one starts, the bot acts with the badge's
//   kind and power and the turn goes back to the player.
//
// When its action is over it draws a new badge at once, asks the board for the player's next
// challenge 0.5 s later and shows the badge 1 s later (StartFighting / ShowAf, scheduled by
// name). A badge with no action (kind Any or Count 0) ends the action at once. At its death it
// stops listening, gives the turn to the player, hides its badge (for good: ShowAf no longer
// shows it) and is destroyed 2 s later.
//
// Its blows count as its row's score (the damage it dealt), and a blow on the player vibrates
// (Vib::Heavy, which the player's switch gates). Its first death is a knock-out
// (core/progress.h): its row is no longer live, Kills rises and the level bar fills. In calm
// mode (GameController::IsCalm) its heal gives half (core/calm_mode.h).
//
// Depends on: combat/character.h, combat/af_gem.h, core/turn_manager.h, core/board.h.
#pragma once

#include "combat/character.h"
#include "core/turn_manager.h"

#include <vector>

namespace nb {

class Bot : public Character {
  public:
    // How the turn manager lists the scene's bots and hears their deaths; installed at start-up.
    static void InstallTurnHooks();

    void SubscribeTurn();
    void UnSubscribeTurn();
    void OnTurnChanged(TurnManager* sender, TurnManager::Turn e);
    void Fight();
    using Character::Fight;
    void OnAttackFinish(Character* sender, const EventArgs& args);
    void ShowAf();
    void StartFighting();
    void OnBotDeath(Character* sender, const EventArgs& args);
    void OnBlow(Character* sender, const BlowArgs& blow);
    int HealAmount(int e) const override;

    void OnStart() override;

  private:
    Routine TurnRoutine();

    bool knockedOut_ = false;

    NB_REFLECT(Bot, NB_METHOD(ShowAf) NB_METHOD(StartFighting))
};

} // namespace nb
