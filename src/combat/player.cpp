/*
 * Turns board, turn and score events into the player's fight. OnStart wires the board and the
 * fighter's own events, then picks a first target, and OnGamePlay starts the walk towards it.
 * Arrived links the two fighters and reports to the turn manager, after which a destroyed block
 * leads through WaitAndFight to Fight. The target's death picks the next one and restarts the
 * walk, until no target remains and the level completes. All steps share `target`, which may be
 * empty, so the walking steps test it again.
 */
#include "combat/player.h"

#include "behaviours/animation_controller.h"
#include "behaviours/camera_controller.h"
#include "behaviours/movement_zephyr.h"
#include "combat/bot.h"
#include "core/a.h"
#include "core/board.h"
#include "core/locator.h"
#include "core/progress.h"
#include "core/turn_manager.h"
#include "platform/engine.h"
#include "platform/resources.h"

#include <cmath>

namespace nb {

namespace {
// A::Player() while no player was enabled, or once the last one is gone (a reloaded scene): the
// scene's active one, kept for the next calls.
Player* FindPlayer() {
    Player* found = FindObjectOfType<Player>();
    Locator<Player>::Set(found);
    return found;
}
const bool kPlayerLocated = Locator<Player>::Provide(&FindPlayer);

// The comma expression registers the order as a side effect of initialising this constant, during
// static initialisation.
const bool kOrdered = (Engine::SetExecutionOrder<Player>(Player::kExecutionOrder), true);

constexpr float kWalkOnDelay = 2.0f;
// A target at z = 30 is approached at z = 28.3.
const Vec3 kStandOff{0, 0, -1.7f};
constexpr float kArrivalDistance = 0.5f;
const Vec3 kScorePopupLift{0, 2.9f, 0}; // above the target's health bar
constexpr float kScorePopupSeconds = 1;
} // namespace

void Player::OnEnable() {
    Locator<Player>::Set(this);
    GameController::OnGamePlay.Subscribe(this, &Player::OnGamePlay);
    Progress::OnScoreChanged.Subscribe(this, &Player::OnScoreChanged);
    TurnChangeAction = [] { TurnManager::Instance()->PlayerActed(); };
}

void Player::OnDisable() {
    GameController::OnGamePlay.Unsubscribe(this, &Player::OnGamePlay);
    Progress::OnScoreChanged.Unsubscribe(this, &Player::OnScoreChanged);
}

void Player::OnStart() {
    Init();
    if (!board) board = FindObjectOfType<Board>();
    if (board) {
        board->OnblockDestroyed.Subscribe(this, &Player::OnBLockDestroyed);
        board->OnGemSelected.Subscribe(this, &Player::OnGemSelected);
        board->OnGemDeselected.Subscribe(this, &Player::OnGemDeselect);
    }
    OnDeath.Subscribe(this, &Player::OnPlayerDeath);
    OnBlowLanded.Subscribe(this, &Player::OnBlow);
    FindTarget();
}

// The row takes the carried-in score before RowsChanged, so the ranking doesn't use a stale one.
void Player::OnGamePlay(GameController*, const GameEventArgs&) {
    OnScoreChanged();
    Progress::RowsChanged();
    GotoTarget();
}

void Player::OnScoreChanged() { data.score = GameController::Score; }

void Player::OnBlow(Character*, const BlowArgs& blow) {
    Progress::AddScore(float(blow.damage));
    if (blow.target && Resources::IsRegistered("Main/AddScore"))
        AddScore(blow.target->tf()->position() + kScorePopupLift, blow.damage, kScorePopupSeconds);
    Progress::RowsChanged();
}

void Player::FindTarget() {
    target = TurnManager::Instance()->GetFirstTarget();
    // Set before the target test, so the camera returns to the player even when the level is
    // complete.
    A::CM()->followTf = tf();
    if (!target) {
        A::LevelCompleted();
        return;
    }
    Heal(10);
}

void Player::GotoTarget() {
    Board::PauseChallenge();
    if (!target || !movement) return;
    movement->GoToPosition(target->tf()->position() + kStandOff, kArrivalDistance, 1, [this] { Arrived(); });
}

// Runs when the walk ends. The target may have gone meanwhile, hence the test; PlayerArrived comes
// last, once the bot listens to turns and its death is observed.
void Player::Arrived() {
    if (!target) return;
    target->target = this;
    if (Bot* bot = dynamic_cast<Bot*>(target.get())) bot->SubscribeTurn();
    target->OnDeath.Subscribe(this, &Player::OnTargetDeath);
    A::CM()->UnFollow();
    TurnManager::Instance()->PlayerArrived();
}

// The charge shows on the action's equipment: the glove or boot grows with the power (and the
// hand or kick channel follows it), the shield or the sword appears.
void Player::OnGemSelected(Board*, const GemMatchEventArgs& e) {
    const float p = float(e.Count);
    const Equipment equipment = GemAction::Of(e.GemType).equipment;
    SetCharge(equipment, p);
    ShowEquipment(equipment, true);
    SetChannel(Piece(equipment).channel, true, p);
}

// Resets every piece, because the event doesn't say which one was on offer.
void Player::OnGemDeselect(Board*, const EventArgs&) {
    for (size_t i = 0; i < kEquipmentCount; ++i) {
        SetCharge(Equipment(i), 0);
        ShowEquipment(Equipment(i), false);
    }
    StopChannels();
}

void Player::OnBLockDestroyed(Board*, const GemMatchEventArgs& e) { WaitAndFight(e); }

float Player::AttackWait(int power) { return kAttackWaitPerPower / float(power); }
int Player::FiredCount(int power) { return int(std::floor(float(power) * kFiredPowerBonus)); }

void Player::WaitAndFight(GemMatchEventArgs e) { StartRoutine(WaitAndFightRoutine(std::move(e))); }

// Takes the event by value, since a reference could dangle across the wait. The delay uses the
// original count and the blow the raised one: 4 waits 0.125 s, then fights with floor(5.2) = 5.
Routine Player::WaitAndFightRoutine(GemMatchEventArgs e) {
    co_await Seconds{AttackWait(e.Count)};
    e.Count = FiredCount(e.Count);
    Fight(e);
}

void Player::OnTargetDeath(Character*, const EventArgs&) {
    FindTarget();
    // FindTarget leaves `target` empty when the level is complete, and then no walk is due.
    if (target) StartRoutine(WalkOnRoutine());
}

Routine Player::WalkOnRoutine() {
    co_await Seconds{kWalkOnDelay};
    GotoTarget();
}

void Player::OnPlayerDeath(Character*, const EventArgs&) { A::GameOver(true); }

} // namespace nb
