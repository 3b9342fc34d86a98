// Player: the player's fighter. It turns the board's events into the fighter's behaviour:
// while a challenge runs it shows the action on offer (a growing glove or boot, the shield,
// the sword); on a correct answer it waits AttackWait(power) and acts with FiredCount(power);
// it walks from bot to bot in z order, completes the level when none is left and ends the
// game when it dies.
//
//   first run   Init, find the board, listen to it and to its own death, FindTarget
//   OnGamePlay  walk to the target (1.7 short of it on its -z side, arrival within 0.5);
//               on arrival the bot listens to turns and the turn becomes playerTurn
//   target dies FindTarget (+30 health), then walk on 2 s later
//   its blow    the damage joins the score (core/progress.h) and floats up as "+44" over the
//               target ("Main/AddScore", when the scene has it); the HUD ranks the rows again
//   its row     holds the game's Score: at play (the score carried in) and at every change
//
// Its callbacks run after the turn manager's and before everybody else's (kExecutionOrder).
//
// Depends on: combat/character.h, core/board.h, core/turn_manager.h, combat/bot.h,
// core/game_controller.h, core/progress.h, behaviours/camera_controller.h,
// behaviours/movement_zephyr.h, platform/resources.h.
#pragma once

#include "combat/character.h"
#include "core/game_controller.h"

namespace nb {

class Board;

class Player : public Character {
  public:
    static constexpr int kExecutionOrder = -40;
    // A fired answer acts kAttackWaitPerPower / power seconds later (fast answers strike at
    // once), with its power raised by kFiredPowerBonus (rounded down, in single precision).
    static constexpr float kAttackWaitPerPower = 0.5f;
    static constexpr float kFiredPowerBonus = 1.3f;
    static float AttackWait(int power);
    static int FiredCount(int power);

    using Character::GotoTarget;

    void OnGamePlay(GameController* sender, const GameEventArgs& args);
    void OnGemSelected(Board* sender, const GemMatchEventArgs& e);
    void OnGemDeselect(Board* sender, const EventArgs& args);
    void OnBLockDestroyed(Board* sender, const GemMatchEventArgs& e);
    void WaitAndFight(GemMatchEventArgs e);
    void FindTarget();
    void GotoTarget();
    void OnTargetDeath(Character* sender, const EventArgs& args);
    void OnPlayerDeath(Character* sender, const EventArgs& args);
    void OnBlow(Character* sender, const BlowArgs& blow);
    void OnScoreChanged();

    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

  private:
    Routine WaitAndFightRoutine(GemMatchEventArgs e);
    Routine WalkOnRoutine();
    void Arrived();

    Ref<Board> board;
};

} // namespace nb
