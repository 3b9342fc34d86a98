/*
 * Runs a fighter's combat: health, shield, strikes, equipment effects and the name tag. An action
 * enters through Fight or a single-action method, and Act picks the path by the record's kind:
 * Strike walks in through GotoTarget and Land deals the blow, while heal and protect act on the
 * spot. On the receiving side TakeDamage spends protection first and passes the rest to SetHealth,
 * which handles death, popup and bar. Timed effects are routines that advance once per frame; a
 * strike or a shield charge reports its end through OnAttackFinished. Init needs the parts in
 * place and lifts health from its initial 0.
 */
#include "combat/character.h"

#include "behaviours/animation_controller.h"
#include "behaviours/follow.h"
#include "behaviours/movement_zephyr.h"
#include "combat/af_gem.h"
#include "combat/bot_spawner.h"
#include "core/a.h"
#include "core/game_controller.h"
#include "core/sound.h"
#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/text_mesh.h"
#include "platform/resources.h"
#include "platform/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "util/M.h"

#include <algorithm>
#include <cctype>

namespace nb {

namespace {
// The 1 s charge of the shield, the relax of glove and boot, the equipment shown around a strike.
constexpr float kChargeTime = 1.0f;
constexpr float kDrawnTime = 1.3f;
constexpr float kChargeStep = 0.3f; // the glove's or boot's growth per unit of power
constexpr float kShakeDistance = 0.2f, kShakePhase = 0.1f;
constexpr float kBouncePhase = 0.08f;
// Seconds, run in this order by GotoTargetRoutine: 0.3 + 0.3 puts the delayed damage at 0.6 s, and
// 0.5 + 0.3 more ends the attack at about 1.4 s.
constexpr float kApproach = 0.3f, kActionToDamage = 0.3f, kDamageToReturn = 0.5f, kReturn = 0.3f;
// The knocked-out fighter's health bar: it falls with the body and is gone when the body lies.
constexpr float kBarFall = 0.9f;

bool IsFollowMode(FollowType mode) { return mode == FollowType::Follow || mode == FollowType::FollowPointer; }
} // namespace

// Members left out of this list get their defaults, so a copy has health 0, no target and no
// subscribers until it is set up. A new setting has to be added here by hand, or copies will lack
// it.
Character::Character(const Character& other)
    : TagOwner(other), animationController(other.animationController), healParticle(other.healParticle),
      BloodParticle(other.BloodParticle), shield(other.shield), equipment(other.equipment),
      HealthBar(other.HealthBar), damagaAnimation(other.damagaAnimation), af(other.af),
      actionCues(other.actionCues), data(other.data),
      meshRenderer(other.meshRenderer), bamParticle(other.bamParticle), afterText(other.afterText) {}

void Character::TakeParts(const FighterParts& parts) {
    animationController = parts.animation;
    healParticle = parts.heal;
    BloodParticle = parts.blood;
    shield = parts.shield;
    equipment = parts.equipment;
    // Has to come after both assignments above: ShieldChild reads the new shield, and copying the
    // whole equipment set later would overwrite this entry.
    equipment[size_t(Equipment::Shield)].model = ShieldChild(3);
    HealthBar = parts.healthBar;
    damagaAnimation = parts.popup;
    af = parts.badge;
    actionCues = parts.cues;
    data.col = parts.color;
    data.isPlayer = parts.isPlayer;
    meshRenderer = parts.body;
    bamParticle = parts.impact;
}

void Character::SetActive(const Ref<SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// Gives nullptr when the shield is absent or has too few children, so callers test the result
// instead of the shield. The index must not be negative.
SceneObject* Character::ShieldChild(int index) const {
    if (!shield || shield->transform()->childCount() <= index) return nullptr;
    return shield->transform()->GetChild(index)->sceneObject();
}

// ------------------------------------------------------------------------------- health
void Character::SetHealth(int value) {
    // Taken before any clamping, because the popup shows the requested change: healing 30 at
    // health 90 stores 100 but shows "+30".
    const int delta = value - _health;
    const bool wasUp = _health > 0;
    _health = value;
    if (value > 0) {
        _health = std::min(value, 100);
    } else {
        // Die and OnDeath repeat on every call with 0 or less, whereas the knock-out sound and the
        // falling bar need a drop from above 0.
        if (animationController) animationController->Die();
        if (wasUp) Sound::Play(Cue::KnockOut);
        if (wasUp) DropHealthBar();
        OnDeath(this, EventArgs{});
        // Handlers see the unclamped value; read it again after them.
        _health = std::clamp(_health, 0, 100);
    }
    // Uses the clamped value, so the fill stays within 0..1: health 45 gives 0.45.
    if (HealthBar) HealthBar->fillAmount = _health / 100.0f;
    if (!damagaAnimation) return;
    Transform* popup = damagaAnimation->transform();
    if (popup->childCount() > 0) {
        if (TextMesh* text = popup->GetChild(0)->sceneObject()->GetComponent<TextMesh>()) {
            if (delta >= 1) {
                text->color = Color(0, 1, 0, 1);
                text->text = "+" + std::to_string(delta) + afterText;
            } else {
                text->color = Color(1, 0, 0, 1);
                text->text = std::to_string(delta) + afterText;
            }
        }
    }
    damagaAnimation->Play();
}

// Stores the clamped amount, updates the label, and at 0 breaks the shield. Each call that ends at
// 0 plays the burst again, even if the amount was 0 already.
void Character::SetProtectionAmount(int value) {
    _protectAm = std::clamp(value, 0, 50);
    if (SceneObject* label = ShieldChild(0))
        if (TextMesh* text = label->GetComponent<TextMesh>()) text->text = std::to_string(_protectAm);
    if (_protectAm != 0) return;
    if (SceneObject* hit = ShieldChild(1)) {
        if (ParticleSystem* burst = hit->GetComponent<ParticleSystem>()) {
            // The burst plays on a separate copy that is destroyed after 1 s; the original stays
            // for TakeDamage to play on each blocked hit.
            ParticleSystem* copy = Instantiate(burst, hit->transform()->position(), Quat::identity);
            copy->Play();
            Destroy(copy->sceneObject(), 1.0f);
        }
    }
    _protectAm = 0;
    ShowShield(false);
}

// The label's active flag is the only record of the shield being shown; ShowShield sets it.
bool Character::isShieldOn() const {
    SceneObject* label = ShieldChild(0);
    return label && label->activeSelf();
}

// Switches just the label and the model. The particle children are left alone, so TakeDamage can
// still play the hit effect after the last point of protection has gone.
void Character::ShowShield(bool value) {
    if (SceneObject* label = ShieldChild(0)) label->SetActive(value);
    if (SceneObject* model = ShieldChild(3)) model->SetActive(value);
}

int Character::Damage(const GemMatchEventArgs& e, float multiplier) { return int(float(e.Count) * multiplier); }

// rest is what remains of protection, or, when negative, what reaches health. With protection 10
// and damage 12, rest is -2: the shield breaks and health loses 2. With protection 12, rest is 0:
// the shield breaks but health is untouched. Without protection rest is simply -damage.
void Character::TakeDamage(const GemMatchEventArgs& e, float multiplier) {
    const int damage = Damage(e, multiplier);
    // Read before the hit is applied, so that knockedOut is true just for the blow that takes
    // health from above 0 to 0, not for later hits on a fallen fighter.
    const bool wasUp = Health() > 0;
    int rest = -damage;
    if (ProtectionAmount() >= 1) {
        rest = ProtectionAmount() - damage;
        SetProtectionAmount(rest);
        if (SceneObject* hit = ShieldChild(1))
            if (ParticleSystem* ps = hit->GetComponent<ParticleSystem>()) ps->Play();
        Shake();
        Sound::Play(Cue::ShieldBlock);
    }
    if (rest < 0) {
        if (animationController) animationController->Damage();
        SetHealth(Health() + rest);
        if (GemAction::Of(e.GemType).bleeds && BloodParticle) BloodParticle->Play();
        if (data.isPlayer) Sound::Play(Cue::DamageTaken);
    }
    if (damage > 0) OnHitTaken(this, HitTaken{e.GemType, damage, std::max(0, -rest), wasUp && Health() == 0});
}

// Finishes within the call, so OnAttackFinished is raised before Act runs TurnChangeAction; in a
// strike the turn passes first.
void Character::Heal(int e) {
    Sound::Play(Cue::Heal);
    if (healParticle) healParticle->emission.rateOverTime = 10;
    HealParticle();
    SetHealth(Health() + HealAmount(e));
    OnAttackFinished(this, EventArgs{});
}

// Unlike Heal, this plays no sound, raises no OnAttackFinished and uses a fixed 3 × e, bypassing
// any override of HealAmount.
void Character::TestHeal(int e) {
    if (healParticle) {
        healParticle->emission.rateOverTime = 10;
        healParticle->Play();
    }
    SetHealth(Health() + 3 * e);
}

void Character::HealParticle() {
    if (healParticle) healParticle->Emit(1);
}

void Character::Init() {
    movement = GetComponent<MovementZephyr>();
    ShowShield(false);
    ShowGutal(false);
    ShowBeelii(false);
    // Goes through SetHealth, so the bar is filled and the popup plays; from the initial 0 it
    // reads "+100".
    SetHealth(100);
    // Shape index 1 exists only when the mesh has at least two blend shapes.
    if (meshRenderer && meshRenderer->sharedMesh && meshRenderer->sharedMesh->blendShapeCount() > 1)
        meshRenderer->SetBlendShapeWeight(1, 0);
    ShowSword(false);
}

void Character::AddScore(Vec3 pos, int dScore, float time) {
    SceneObject* original = Resources::Load("Main/AddScore");
    // Vec3::zero stands for "at the fighter" here, not for the world origin.
    if (pos == Vec3::zero) pos = tf()->position();
    SceneObject* popup = Instantiate(original, pos, Quat::identity, A::GC()->transform());
    popup->transform()->SetLocalScale(Vec3::one);
    // Scheduled before the text lookup, so a popup without a text child is still removed after
    // `time` seconds.
    Destroy(popup, time);
    if (popup->transform()->childCount() == 0) return;
    if (TextMesh* text = popup->transform()->GetChild(0)->sceneObject()->GetComponent<TextMesh>())
        text->text = "+" + std::to_string(dScore);
}

// ------------------------------------------------------------------------------- name tag
std::string Character::TagName() const {
    // Works on a copy, so data.name keeps its original case. The unsigned char parameter matters:
    // std::toupper is undefined for negative char values.
    std::string name = data.name;
    if (A::GC()->isNameUppercase)
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return char(std::toupper(c)); });
    return name;
}

void Character::CreateName(const LeaderBoardData& lbd) {
    // The row is taken over before the mode check, so InPlay and the leaderboard see it even when
    // no tag is shown.
    data = lbd;
    const FollowType mode = A::FollowType();
    if (mode == FollowType::None) return;
    hwp = GetComponent<NameTag>();
    if (hwp) {
        // From the shorter side, so that a landscape desktop window gets tags no larger than a phone's.
        const float unit = float(std::min(Screen::width, Screen::height)) * 0.06f;
        hwp->Label(TagName(), data.col, this, unit);
    }
    if (!IsFollowMode(mode)) return;
    SceneObject* original = Resources::Load("Main/FollowName");
    SceneObject* name = Instantiate(original, tf()->position(), Quat::identity, A::GC()->transform());
    name->transform()->SetLocalScale(Vec3::one);
    if (Follow* follow = name->GetComponent<Follow>()) follow->followTf = tf();
    followTmp = name->transform()->childCount() > 0
                    ? name->transform()->GetChild(0)->sceneObject()->GetComponent<TextMesh>()
                    : nullptr;
    if (!followTmp) return;
    followTmp->text = TagName();
    followTmp->color = data.col;
}

// Clears the texts but keeps the tag component and the floating object. The mode is read afresh,
// so it should still be the one CreateName saw.
void Character::RemoveName() {
    const FollowType mode = A::FollowType();
    if (mode == FollowType::None) return;
    if (hwp) hwp->Unlabel();
    if (IsFollowMode(mode) && followTmp) followTmp->text = "";
}

// ------------------------------------------------------------------------------- small motions
void Character::Shake() { StartRoutine(ShakeRoutine()); }

// Moves the fighter 0.2 units backwards along its facing in 0.1 s and back in another 0.1 s,
// between two points fixed at the start.
Routine Character::ShakeRoutine() {
    const Vec3 start = tf()->position();
    const Vec3 to = start - tf()->forward() * kShakeDistance;
    co_await NextFrame{};
    for (float t = 0; t < kShakePhase;) {
        tf()->SetPosition(Vec3::Lerp(start, to, M::Clamp01(t / kShakePhase)));
        t += Time::deltaTime();
        co_await NextFrame{};
    }
    for (float t = 0; t < kShakePhase;) {
        tf()->SetPosition(Vec3::Lerp(to, start, M::Clamp01(t / kShakePhase)));
        t += Time::deltaTime();
        co_await NextFrame{};
    }
    // The last step lands short of the start; without this every hit would push the fighter back.
    tf()->SetPosition(start);
}

void Character::Bounce(SceneObject* bounced, float toScaleF) {
    // One bounce at a time per fighter: a request made while one is running is dropped, not
    // queued, whichever object it names.
    if (bounceCor && IsRunning(bounceCor)) return;
    if (!bounced) return;
    bounceCor = StartRoutine(BounceRoutine(bounced, toScaleF));
}

// Grows the object from unit scale to toScaleF and back, 0.08 s each way. It holds a Ref and tests
// it before every step, so destroying the object midway just ends both loops.
Routine Character::BounceRoutine(Ref<SceneObject> bounced, float toScaleF) {
    const Vec3 big = Vec3::one * toScaleF;
    for (float t = 0; t < kBouncePhase && bounced;) {
        bounced->transform()->SetLocalScale(Vec3::Lerp(Vec3::one, big, M::Clamp01(t / kBouncePhase)));
        t += Time::deltaTime();
        co_await NextFrame{};
    }
    for (float t = 0; t < kBouncePhase && bounced;) {
        bounced->transform()->SetLocalScale(Vec3::Lerp(big, Vec3::one, M::Clamp01(t / kBouncePhase)));
        t += Time::deltaTime();
        co_await NextFrame{};
    }
    // The last step lands short of unit scale; the next bounce starts from unit scale anyway.
    if (bounced) bounced->transform()->SetLocalScale(Vec3::one);
    bounceCor = {};
}

// ------------------------------------------------------------------------------- actions
void Character::PlayCue(GemType type) const {
    if (const std::optional<Cue>& cue = actionCues[size_t(type)]) Sound::Play(*cue);
}

// Ends any hand or kick charging pose before the action starts.
void Character::Fight(GemMatchEventArgs e) {
    StopChannels();
    Act(e, GemAction::Of(e.GemType));
}

// The record decides what is done, while e supplies the power. e.GemType still travels with the
// blow and decides, in TakeDamage, whether the target bleeds.
void Character::Act(const GemMatchEventArgs& e, const GemAction& action) {
    switch (action.kind) {
    case ActionKind::Strike:
        return Strike(e, action);
    case ActionKind::Heal:
        Heal(e.Count);
        if (TurnChangeAction) TurnChangeAction();
        return;
    case ActionKind::Protect:
        PlayCue(action.type);
        if (SceneObject* start = ShieldChild(2))
            if (ParticleSystem* ps = start->GetComponent<ParticleSystem>()) ps->Play();
        // Only starts the 1 s count, so the turn passes below while the shield is still charging;
        // OnAttackFinished follows when the count ends.
        addValueToShiel(e.Count);
        if (animationController && action.trigger) animationController->Trigger(action.trigger);
        if (TurnChangeAction) TurnChangeAction();
        return;
    case ActionKind::None:
        return;
    }
}

void Character::Strike(const GemMatchEventArgs& e, const GemAction& action) {
    if (!target) return;
    if (action.drawsEquipment) DrawEquipment(action.equipment);
    // The lambdas run on later frames and keep just this address, so the record must outlive the
    // attack. e is captured by value because the caller's object may be gone by then.
    const GemAction* a = &action;
    GotoTarget(
        [this, e, a] {
            if (animationController && a->trigger) animationController->Trigger(a->trigger);
            // The blow lands exactly once: either here on arrival, or 0.3 s later through the
            // second callback, which is left empty when hitsOnArrival is set.
            if (a->hitsOnArrival) Land(e, *a);
        },
        a->hitsOnArrival ? Action() : Action([this, e, a] { Land(e, *a); }));
}

// The blow: the damage, the turn passes, the impact shows, the charged glove or boot eases back.
void Character::Land(const GemMatchEventArgs& e, const GemAction& action) {
    PlayCue(action.type);
    if (target) {
        OnBlowLanded(this, BlowArgs{target.get(), Damage(e, action.multiplier), e.GemType});
        // Checked again because a handler of OnBlowLanded may have destroyed or cleared the
        // target.
        if (target) target->TakeDamage(e, action.multiplier);
    }
    if (TurnChangeAction) TurnChangeAction();
    if (action.impact && bamParticle) bamParticle->Play();
    RelaxEquipment(action.equipment);
}

void Character::GotoTarget(Action action, Action damageAction) {
    if (!target) return;
    StartRoutine(GotoTargetRoutine(std::move(action), std::move(damageAction)));
}

void Character::SetAnimationSpeed(float value) {
    if (animationController) animationController->SetSpeed(value);
}

// Walks to the midpoint between the fighters, runs both callbacks, then backs off to the start.
// Both positions are read once, so a target that moves later does not change the path.
Routine Character::GotoTargetRoutine(Action action, Action damageAction) {
    const Vec3 toPos = target->tf()->position();
    const Vec3 start = tf()->position();
    const Vec3 near = (start + toPos) * 0.5f;
    SetAnimationSpeed(1);
    for (float t = 0; t < kApproach;) {
        // Time advances before the move, so the last step has factor 1 and ends exactly at the
        // midpoint; no final correction is needed.
        t += Time::deltaTime();
        tf()->SetPosition(Vec3::Lerp(start, near, M::Clamp01(t / kApproach)));
        co_await NextFrame{};
    }
    SetAnimationSpeed(0);
    if (action) action();
    co_await Seconds{kActionToDamage};
    if (damageAction) damageAction();
    co_await Seconds{kDamageToReturn};
    SetAnimationSpeed(-1);
    for (float t = 0; t < kReturn;) {
        t += Time::deltaTime();
        // Interpolates from the current position rather than a fixed one, so the return covers
        // ground faster than linearly. The last factor is 1, which puts the fighter exactly on
        // start.
        tf()->SetPosition(Vec3::Lerp(tf()->position(), start, M::Clamp01(t / kReturn)));
        co_await NextFrame{};
    }
    SetAnimationSpeed(0);
    // From the start, the midpoint lies in the target's direction, so the fighter faces its
    // opponent again. The velocity is then cleared to keep the body from drifting.
    tf()->LookAt(near);
    if (Rigidbody* body = rb()) body->SetVelocity(Vec3::zero);
    OnAttackFinished(this, EventArgs{});
}

// Picks the point for a gem type: the shield, or a spot ahead of the fighter. The forward part
// follows the facing, while offset is added in world axes. Without a shield the fighter's own
// position is used.
Vec3 Character::GetGoPos(GemType e) const {
    const GemGoTo& to = GemAction::Of(e).goTo;
    const Vec3 pos = transform()->position();
    if (to.toShield) return shield ? shield->transform()->position() : pos;
    return pos + transform()->forward() * to.forward + to.offset;
}

// Builds the effect to run on landing, or returns an empty action when the record has none, so
// callers must test it before calling.
Character::Action Character::GetAfterAction(GemType gemType) {
    const GemAction& action = GemAction::Of(gemType);
    if (!action.landing.any()) return nullptr;
    // The copies that run this may outlive the fighter: they hold a checked handle.
    Ref<Character> self(this);
    const GemLanding landing = action.landing;
    const Equipment equipment = action.equipment;
    return [self, landing, equipment] {
        if (!self) return;
        if (landing.shows) self->ShowEquipment(equipment, true);
        if (landing.charges) self->ChargeEquipment(equipment);
        if (landing.heals) self->HealParticle();
        if (landing.bounce == LandingBounce::Body) {
            Transform* t = self->transform();
            self->Bounce(t->childCount() > 0 ? t->GetChild(0)->sceneObject() : nullptr, landing.bounceScale);
        } else if (landing.bounce == LandingBounce::Equipment) {
            self->Bounce(self->EquipmentModel(equipment), landing.bounceScale);
        }
    };
}

// ------------------------------------------------------------------------------- equipment
void Character::ShowEquipment(Equipment e, bool value) {
    // The shield consists of a label and a model that have to switch together; the other pieces
    // are a single object.
    if (e == Equipment::Shield) return ShowShield(value);
    SetActive(Piece(e).model, value);
}

void Character::DrawEquipment(Equipment e) {
    ShowEquipment(e, true);
    StartRoutine(HideLaterRoutine(e));
}

Routine Character::HideLaterRoutine(Equipment e) {
    co_await Seconds{kDrawnTime};
    ShowEquipment(e, false);
}

// Sets the scale outright: power 2 gives 1 + 0.3 × 2 = 1.6. ChargeEquipment instead adds 0.3 to
// whatever scale the piece has now.
void Character::SetCharge(Equipment e, float power) {
    const EquipmentPiece& piece = Piece(e);
    if (piece.charges() && piece.model)
        piece.model->transform()->SetLocalScale(Vec3::one * (1 + kChargeStep * power));
}

void Character::ChargeEquipment(Equipment e) {
    const EquipmentPiece& piece = Piece(e);
    if (!piece.charges() || !piece.model) return;
    Transform* t = piece.model->transform();
    t->SetLocalScale(t->localScale() + Vec3::one * kChargeStep);
}

void Character::RelaxEquipment(Equipment e) {
    if (Piece(e).charges()) StartRoutine(RelaxRoutine(Piece(e)));
}

// The value is sent only when switching on, after the channel itself; other channels are ignored.
void Character::SetChannel(ChargeChannel channel, bool on, float power) {
    if (!animationController) return;
    if (channel == ChargeChannel::Hand) {
        animationController->HandChannel(on);
        if (on) animationController->HandChannelValue(power);
    } else if (channel == ChargeChannel::Kick) {
        animationController->KickChannel(on);
        if (on) animationController->KickChannelValue(power);
    }
}

void Character::StopChannels() {
    SetChannel(ChargeChannel::Hand, false);
    SetChannel(ChargeChannel::Kick, false);
}

// Takes the piece by value, so it lives in the routine's frame and the reference to its model
// below stays valid across the waits.
Routine Character::RelaxRoutine(EquipmentPiece piece) {
    const int blendShape = piece.blendShape;
    // Evaluated anew each frame, since the renderer or its mesh may disappear during the second
    // this takes. A negative index means the piece has no shape.
    auto hasShape = [this, blendShape] {
        return blendShape >= 0 && meshRenderer && meshRenderer->sharedMesh &&
               meshRenderer->sharedMesh->blendShapeCount() > blendShape;
    };
    const float before = hasShape() ? meshRenderer->GetBlendShapeWeight(blendShape) : 0;
    const Ref<SceneObject>& model = piece.model;
    float t = 0;
    while (t < kChargeTime) {
        t += Time::deltaTime();
        const float f = M::Clamp01(t / kChargeTime);
        // The weight falls linearly from its starting value, for example 80 to 40 at half time.
        // The scale below starts from its current value each frame, so it settles towards 1
        // sooner.
        if (hasShape()) meshRenderer->SetBlendShapeWeight(blendShape, M::Lerp(before, 0, f));
        if (model)
            model->transform()->SetLocalScale(Vec3::Lerp(model->transform()->localScale(), Vec3::one, f));
        co_await NextFrame{};
    }
    SetActive(model, false);
}

// ------------------------------------------------------------------------------- knocked out
void Character::DropHealthBar() {
    if (!HealthBar) return;
    // The bar is the world canvas the fill lies on; a fill on a screen canvas goes alone.
    Canvas* canvas = HealthBar->GetComponentInParent<Canvas>();
    // Moving the whole world canvas takes the bar's frame and background along; on a screen canvas
    // that would move unrelated elements too.
    Transform* bar = canvas && canvas->renderMode == Canvas::RenderMode::WorldSpace ? canvas->transform()
                                                                                    : HealthBar->transform();
    StartRoutine(HealthBarFallRoutine(bar));
}

// The bar swings down about the body's pivot as the body turns (a bar on the fighter's own
// object follows its child 0, the body), shrinking as it goes.
Routine Character::HealthBarFallRoutine(Ref<Transform> bar) {
    const Vec3 rest = bar->localPosition();
    const Vec3 size = bar->localScale();
    // The body is followed only when the bar hangs directly on the fighter, because then both
    // local positions share one space. Otherwise the bar shrinks in place.
    Transform* body = bar->parent() == tf() && tf()->childCount() > 0 ? tf()->GetChild(0) : nullptr;
    const Vec3 pivot = body ? body->localPosition() : Vec3::zero;
    for (float t = 0; t < kBarFall && bar;) {
        // Turns the bar's offset from the pivot by the body's rotation: a bar 2 units above the
        // pivot ends 2 units to the side once the body has rolled 90 degrees.
        if (body) bar->SetLocalPosition(pivot + body->localRotation() * (rest - pivot));
        bar->SetLocalScale(size * (1 - M::Clamp01(t / kBarFall)));
        t += Time::deltaTime();
        co_await NextFrame{};
    }
    if (!bar) co_return;
    bar->sceneObject()->SetActive(false);
    // Position and scale are restored once the bar is hidden, so it appears in its usual place if
    // it is activated again.
    bar->SetLocalPosition(rest);
    bar->SetLocalScale(size);
}

void Character::addValueToShiel(int count) { StartRoutine(ShieldChargeRoutine(count)); }

Routine Character::ShieldChargeRoutine(int count) {
    // Starts from at least 1, because passing 0 to SetProtectionAmount would break the shield as
    // it begins to charge.
    const float initial = float(std::max(ProtectionAmount(), 1));
    const float to = float(ProtectionAmount() + 3 * count);
    for (float t = 0; t < kChargeTime;) {
        t += Time::deltaTime();
        // From protection 0 with count 10 the amount climbs from 1 to 30 over 1 s. From 45 it aims
        // at 75, but SetProtectionAmount stops it at 50.
        SetProtectionAmount(int(M::Round(M::Lerp(initial, to, M::Clamp01(t / kChargeTime)))));
        co_await NextFrame{};
    }
    OnAttackFinished(this, EventArgs{});
}

// There is a single slot: a new call replaces a pending action together with its remaining time.
void Character::SetOneTimeAction(Action _oneTIme, float wait) {
    oneTimeAction = std::move(_oneTIme);
    oneTimeActionTimer = wait;
}

void Character::OnDestroy() {
    // The row must be copied now, while the fighter's data still exists; RowOf serves that copy
    // afterwards.
    if (BotSpawner* spawner = BotSpawner::Existing()) spawner->KeepRow(*this);
}

void Character::OnFrame() {
    if (!oneTimeAction) return;
    oneTimeActionTimer -= Time::deltaTime();
    if (oneTimeActionTimer < 0) {
        // The slot is emptied before the call, so the action may schedule a successor with
        // SetOneTimeAction without having it erased. The explicit nullptr is needed because a
        // moved-from std::function has an unspecified state.
        Action run = std::move(oneTimeAction);
        oneTimeAction = nullptr;
        run();
    }
}

} // namespace nb
