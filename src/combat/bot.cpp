/*
 * Plays an enemy's turn. Once subscribed, a living bot answers each EnemyTurn by starting
 * TurnRoutine, which sends the badge's copies to the fighter and then calls Fight. Fight passes
 * the badge's kind and power to Character, and the OnAttackFinished raised at the end of the
 * action brings control back to OnAttackFinish, which prepares the next round. OnStart has to run
 * first, because it ties these handlers to the inherited events.
 */
#include "combat/bot.h"

#include "combat/af_gem.h"
#include "core/a.h"
#include "core/board.h"
#include "core/calm_mode.h"
#include "core/game_controller.h"
#include "core/progress.h"
#include "platform/engine.h"
#include "platform/random.h"
#include "platform/resources.h"

namespace nb {

namespace {
constexpr float kThinkTime = 1.0f;
constexpr float kCopiesTime = 0.5f; // the copies' fly-ins and the final wait share it
constexpr float kShowAfDelay = 1.0f, kNextChallengeDelay = 0.5f;
constexpr float kRemoveDelay = 2.0f;

// The comma expression runs InstallTurnHooks while the program's globals are initialised, so no
// scene object has to call it.
const bool kHooked = (Bot::InstallTurnHooks(), true);

bool HasNoAction(GemType type, int count) {
    return GemAction::Of(type).kind == ActionKind::None || count <= 0;
}
} // namespace

void Bot::InstallTurnHooks() {
    TurnManager::botHooks.list = [] {
        std::vector<Component*> bots;
        for (Bot* bot : FindObjectsOfType<Bot>())
            bots.push_back(bot);
        return bots;
    };
    TurnManager::botHooks.subscribeDeath = [](Component* bot, TurnManager* manager) {
        // The cast relies on the component coming from the list hook above, which collects Bots
        // only.
        static_cast<Bot*>(bot)->OnDeath.Subscribe(
            manager, [manager](Character* sender, const EventArgs&) { manager->OnBotDeath(sender); });
    };
}

void Bot::OnStart() {
    Init();
    OnDeath.Subscribe(this, &Bot::OnBotDeath);
    if (af) af->ChangeType();
    OnAttackFinished.Subscribe(this, &Bot::OnAttackFinish);
    OnBlowLanded.Subscribe(this, &Bot::OnBlow);
    if (af && af->bodol()) af->bodol()->SetActive(true);
    TurnChangeAction = [] { TurnManager::Instance()->BotActed(); };
}

void Bot::SubscribeTurn() { TurnManager::Instance()->OnTurnChanged.Subscribe(this, &Bot::OnTurnChanged); }

void Bot::UnSubscribeTurn() {
    TurnManager* turns = TurnManager::Instance();
    turns->OnTurnChanged.Unsubscribe(this, &Bot::OnTurnChanged);
    turns->BotLeft();
}

void Bot::OnTurnChanged(TurnManager*, TurnManager::Turn e) {
    if (e == TurnManager::Turn::EnemyTurn && Health() > 0) StartRoutine(TurnRoutine());
}

Routine Bot::TurnRoutine() {
    co_await Seconds{kThinkTime};
    if (!af) {
        Fight();
        co_return;
    }
    std::vector<Ref<AfGem>> copies;
    for (int i = 0; i < af->Count; ++i) {
        const Vec3 at = tf()->position() + Vec3(0, Random::Range(0.5f, 3.0f), Random::Range(1.0f, 4.0f));
        AfGem* copy = Instantiate(af.get(), at, Quat::Euler(0, -90, 0));
        copies.push_back(copy);
        copy->sceneObject()->SetActive(true);
        if (copy->bodol()) copy->bodol()->SetActive(false);
        copy->DropName();
        copy->tf()->SetLocalScale(Vec3::one);
        copy->DestroySelf(go());
    }
    af->sceneObject()->SetActive(false);
    if (!copies.empty()) {
        // A Count of 5 gives 0.1 s: five waits in the loop and one after it, 0.6 s in all. The
        // empty check above keeps the division away from zero.
        const float waitTime = kCopiesTime / float(copies.size());
        const Vec3 goPos = GetGoPos(af->gemObj.type);
        const Action after = GetAfterAction(af->gemObj.type);
        for (Ref<AfGem>& copy : copies) {
            // A copy can be destroyed during an earlier wait, which empties its handle. Its slot
            // is still waited for, so the rhythm stays the same.
            if (copy) {
                copy->StopAllRoutines();
                copy->GotoAndShrink(goPos, after);
            }
            co_await Seconds{waitTime};
        }
        co_await Seconds{waitTime};
    }
    Fight();
}

void Bot::Fight() {
    // A bot without a badge gets kind Any and count 0, which HasNoAction turns down, so it takes
    // the short way out below.
    const GemMatchEventArgs e(af ? af->gemObj.type : GemType::Any, af ? af->Count : 0);
    const bool noAction = HasNoAction(e.GemType, e.Count);
    if (!noAction) {
        AfGem::MarkActed(e.GemType);
        Character::Fight(e);
    }
    TurnManager::Instance()->BotActed();
    // Without an action nothing would ever end this one, and no next challenge would start.
    if (noAction) OnAttackFinished(this, EventArgs{});
}

void Bot::OnAttackFinish(Character*, const EventArgs&) {
    // Both calls are looked up by name, so the strings must match the methods listed in
    // NB_REFLECT. The new type is drawn now, before ShowAf brings the badge back.
    Invoke("ShowAf", kShowAfDelay);
    Invoke("StartFighting", kNextChallengeDelay);
    if (af) af->ChangeType();
}

void Bot::ShowAf() {
    if (af && !knockedOut_) af->sceneObject()->SetActive(true);
}

void Bot::StartFighting() { Board::RequestChallenge(); }

void Bot::OnBotDeath(Character*, const EventArgs&) {
    UnSubscribeTurn();
    Destroy(go(), kRemoveDelay);
    // Death is not latched; the knock-out counts once.
    if (knockedOut_) return;
    knockedOut_ = true;
    // Set well before the object goes: the row is copied on destruction, 2 s from now, and must
    // already read as not live.
    data.isLive = false;
    // Its next action will never come: the badge goes with the health bar.
    if (af) af->sceneObject()->SetActive(false);
    A::Vibrate(Vib::Success);
    Progress::KnockOut(int(TurnManager::Instance()->bots().size()));
    Progress::RowsChanged();
}

void Bot::OnBlow(Character*, const BlowArgs& blow) {
    // The damage counts in full, even the part a shield absorbs, because Land reports the blow
    // before TakeDamage splits it.
    data.score += float(blow.damage);
    if (blow.target && blow.target->data.isPlayer) A::Vibrate(Vib::Heavy);
    Progress::RowsChanged();
}

int Bot::HealAmount(int e) const { return CalmMode::BotHeal(Character::HealAmount(e), GameController::IsCalm); }

} // namespace nb
