// Character: the fighter, base of the player's fighter (Player) and of the bots (Bot).
//
//   fighter->Health = … / SetHealth(v)     0..100; 0 or less sets the death flag and raises
//                                          OnDeath (not latched), then clamps
//   fighter->SetProtectionAmount(v)        0..50; reaching 0 breaks the shield with a burst
//   target->TakeDamage(e, 4)               protection absorbs first, the rest reaches health
//   fighter->Heal(10)                      +30 health, heal effect, OnAttackFinished
//   fighter->Fight(e)                      the action e.GemType with power e.Count, as its record
//                                          says (core/gem_type.h): the strikes walk in and hit
//                                          `target` for Count × their multiplier, Heal and
//                                          Protect act at once
//   fighter->CreateName(row), RemoveName() the name tag (the NameTag on its object) and the
//                                          floating name object
//
// A blow raises the attacker's OnBlowLanded (the target, the damage Damage(e, multiplier) gives,
// the kind) just before the target takes it, so that what a lethal blow sets off (the
// knock-out, the end of the level) sees the blow counted. Heal gives HealAmount(e): 3 × e here,
// a bot's own rule in Bot.
//
// Every health change shows a popup: the requested change ("+30" green, "-12" red), not the
// change after clamping. A fighter knocked out (health from above 0 to 0) lets its health bar
// fall with its body and shrink away.
//
// Sounds (core/sound.h): a strike's cue as its blow lands and a protect's as the shield goes up
// (actionCues, which the template takes from the action looks, content/action_looks.h),
// ShieldBlock when the shield takes a hit, DamageTaken when a hit reaches the player's own
// health, Heal on every heal, KnockOut as a fighter goes down.
// Every hit of more than 0 damage is announced to the whole game in the class-wide OnHitTaken,
// once the target has taken it (so it says what got through and whether it knocked out), for
// what shows a blow beyond the fight itself (the camera's shake, the hit-stop, the sparks).
// A walk-in attack lasts about 1.4 s: approach 0.3 s, the action, 0.3 s later the damage step
// (which runs TurnChangeAction), 0.5 s, return 0.3 s, OnAttackFinished.
// A protect raises OnAttackFinished when its 1 s charge has counted up.
//
// Scene settings are Refs the fighter's template hands over in one TakeParts (its parts,
// combat/fighter_parts.h); each use checks its Ref, so a missing piece of equipment is skipped.
// Routines run on scaled time.
//
// A fighter is the TagOwner of its name tag (combat/name_tag.h): the tag is drawn while the
// fighter is in play, with a live row and health above 0.
//
// Depends on: combat/fighter_parts.h, combat/name_tag.h, core/gem_match_event_args.h,
// behaviours/animation_controller.h, combat/leader_board_data.h; the locomotion, follow and
// render components it drives.
#pragma once

#include "combat/fighter_parts.h"
#include "combat/leader_board_data.h"
#include "combat/name_tag.h"
#include "core/gem_match_event_args.h"
#include "core/mb.h"
#include "platform/event.h"
#include "platform/reflection.h"
#include "platform/routine.h"

#include <functional>
#include <string>

namespace nb {

class MovementZephyr;
class TextMesh;

class Character;

struct BlowArgs {
    Character* target = nullptr;
    int damage = 0; // before the target's protection absorbs any of it
    GemType type = GemType::Any;
};

// A hit as a fighter took it (the sender of Character::OnHitTaken).
struct HitTaken {
    GemType gemType = GemType::Any;
    int damage = 0;          // Count × multiplier, before the shield took its share
    int toHealth = 0;        // what got through to health (0: the shield took it all)
    bool knockedOut = false; // it took the fighter from above 0 to 0
};

class Character : public TagOwner {
  public:
    using Action = std::function<void()>;
    using PlainEvent = Event<Character*, const EventArgs&>;
    using BlowEvent = Event<Character*, const BlowArgs&>;

    // Every fighter's hits of more than 0 damage, once the fighter has taken them in.
    static inline Event<Character*, const HitTaken&> OnHitTaken;

    // ---- scene settings (TakeParts sets them all)
    Ref<AnimationController> animationController;
    Ref<ParticleSystem> healParticle;
    Ref<ParticleSystem> BloodParticle;
    Ref<SceneObject> shield; // children: 0 text, 1 hit particles, 2 start particles, 3 model
    EquipmentSet equipment;  // by Equipment: the glove's and boot's scale shows their charge
    Ref<Image> HealthBar;
    Ref<LegacyAnimation> damagaAnimation; // child 0 of its object carries the popup text
    Ref<AfGem> af;                        // bots only
    ActionCues actionCues;                // by GemType: heard as a strike lands or a shield goes up

    // ---- working state
    Ref<MovementZephyr> movement;
    LeaderBoardData data;
    Ref<Character> target;
    Action TurnChangeAction;
    PlainEvent OnDeath;
    PlainEvent OnAttackFinished;
    BlowEvent OnBlowLanded;

    Character() = default;
    // A copy takes the settings; working state (actions, routines, timers) starts fresh.
    Character(const Character& other);

    // Every scene setting at once, from the fighter's template (content/fighter_rig.h); the
    // private ones are the body mesh and the impact effect of punches and kicks.
    void TakeParts(const FighterParts& parts);

    // ---- health and protection
    int Health() const { return _health; }
    void SetHealth(int value);
    int ProtectionAmount() const { return _protectAm; }
    void SetProtectionAmount(int value);
    bool isShieldOn() const;
    void ShowShield(bool value);
    void ShowShield() { ShowShield(true); }

    // The damage a blow of power e.Count deals with `multiplier` (truncated toward zero).
    static int Damage(const GemMatchEventArgs& e, float multiplier);
    void TakeDamage(const GemMatchEventArgs& e, float multiplier);
    virtual int HealAmount(int e) const { return 3 * e; }
    void Heal(int e);
    void TestHeal(int e);
    void HealParticle();
    virtual void Init();
    void AddScore(Vec3 pos, int dScore, float time);
    void CreateName(const LeaderBoardData& lbd);
    void RemoveName();
    void Shake();
    void Bounce(SceneObject* bounced, float toScaleF);

    // ---- actions
    virtual void Fight(GemMatchEventArgs e);
    // The single actions: each acts as its own record says, whatever e.GemType holds.
    void Punch(GemMatchEventArgs e) { Act(e, GemAction::Of(GemType::Punch)); }
    void Kick(GemMatchEventArgs e) { Act(e, GemAction::Of(GemType::Kick)); }
    void Chappa(GemMatchEventArgs e) { Act(e, GemAction::Of(GemType::Chappa)); }
    void SwordAtk(GemMatchEventArgs e) { Act(e, GemAction::Of(GemType::Sword)); }
    void Protect(GemMatchEventArgs e) { Act(e, GemAction::Of(GemType::Protect)); }
    void Heal(GemMatchEventArgs e) { Act(e, GemAction::Of(GemType::Heal)); }
    void GotoTarget(Action action, Action damageAction);
    Vec3 GetGoPos(GemType e) const;
    virtual Action GetAfterAction(GemType gemType);

    // ---- equipment and charge, by piece (Equipment::None: nothing)
    const EquipmentPiece& Piece(Equipment e) const { return equipment[size_t(e)]; }
    SceneObject* EquipmentModel(Equipment e) const { return Piece(e).model.get(); }
    void ShowEquipment(Equipment e, bool value); // the shield: its amount and its model
    void DrawEquipment(Equipment e);             // shown now, hidden 1.3 s later
    // A piece that charges (one with a channel) scales to 1 + 0.3 × power, grows by 0.3 as a
    // badge copy lands, and after a blow eases back to unit scale over 1 s with its blend shape,
    // then hides. Pieces that do not charge ignore all three.
    void SetCharge(Equipment e, float power);
    void ChargeEquipment(Equipment e);
    void RelaxEquipment(Equipment e);
    void SetChannel(ChargeChannel channel, bool on, float power = 0); // on with the power / 10
    void StopChannels();

    // The named pieces and their operations.
    SceneObject* Sword() const { return EquipmentModel(Equipment::Sword); }
    SceneObject* Beelii() const { return EquipmentModel(Equipment::Glove); }
    SceneObject* Gutal() const { return EquipmentModel(Equipment::Boot); }
    void ShowSword(bool value) { ShowEquipment(Equipment::Sword, value); }
    void ShowSword() { DrawEquipment(Equipment::Sword); }
    void ShowBeelii(bool value) { ShowEquipment(Equipment::Glove, value); }
    void ShowGutal(bool value) { ShowEquipment(Equipment::Boot, value); }
    void SetWeightToHand(float amount) { SetCharge(Equipment::Glove, amount); }
    void SetWeightToLeg(float v) { SetCharge(Equipment::Boot, v); }
    void addWeightToHand(float /*amount*/) { ChargeEquipment(Equipment::Glove); }
    void addWeightToLeg(float /*v*/) { ChargeEquipment(Equipment::Boot); }
    void HandWeightToZero() { RelaxEquipment(Equipment::Glove); }
    void LegWeightToZero() { RelaxEquipment(Equipment::Boot); }
    void addValueToShiel(int count);
    void SetOneTimeAction(Action _oneTIme, float wait);

    bool InPlay() const override { return data.isLive && Health() > 0; }

    void OnFrame() override;
    // The fighter list keeps the row of a fighter that leaves play.
    void OnDestroy() override;

  protected:
    static void SetActive(const Ref<SceneObject>& object, bool active);
    SceneObject* ShieldChild(int index) const;

  private:
    Routine ShakeRoutine();
    Routine BounceRoutine(Ref<SceneObject> bounced, float toScaleF);
    Routine GotoTargetRoutine(Action action, Action damageAction);
    void Act(const GemMatchEventArgs& e, const GemAction& action);
    void Strike(const GemMatchEventArgs& e, const GemAction& action);
    void Land(const GemMatchEventArgs& e, const GemAction& action);
    void PlayCue(GemType type) const;
    Routine HideLaterRoutine(Equipment e);
    Routine RelaxRoutine(EquipmentPiece piece);
    void DropHealthBar();
    Routine HealthBarFallRoutine(Ref<Transform> bar);
    Routine ShieldChargeRoutine(int count);
    void SetAnimationSpeed(float value);
    std::string TagName() const;

    Ref<SkinnedMeshRenderer> meshRenderer;
    Ref<ParticleSystem> bamParticle;
    std::string afterText;
    Ref<NameTag> hwp;
    Ref<TextMesh> followTmp;
    int _health = 0;
    int _protectAm = 0;
    RoutineHandle bounceCor;
    Action oneTimeAction;
    float oneTimeActionTimer = 0;
};

} // namespace nb
