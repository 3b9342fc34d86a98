/*
 * Turns each hit reported by the Character::OnHitTaken event into a camera jolt, a short hold of
 * the world and coloured sparks. The subscription lasts from OnEnable to OnDisable, and Feel does
 * the work using the small functions that map damage to strength.
 */
#include "presentation/hit_feel.h"

#include "behaviours/camera_controller.h"
#include "core/a.h"
#include "core/game_controller.h"
#include "platform/engine.h"
#include "util/Crt.h"

#include <algorithm>

namespace nb {

namespace {
constexpr float kKnockOutLonger = 1.5f;
constexpr float kChest = 1.3f, kHead = 2.0f, kHips = 0.9f, kFront = 0.4f;
} // namespace

float HitFeel::JoltMagnitude(int damage) {
    // Damage 30 gives 0.17 and the cap is reached from 88 on; negative damage counts as 0.
    return std::min(0.05f + 0.004f * float(std::max(damage, 0)), 0.4f);
}

int HitFeel::HitStopFrames(int damage, bool knockedOut) const {
    // The strongest case is tested first, so heavyDamage decides only for blows below 50 that
    // leave the fighter standing.
    if (knockedOut || damage >= 75) return 4;
    if (damage >= 50) return 3;
    if (damage >= heavyDamage) return 2;
    return 0;
}

Color HitFeel::SparkColor(const HitTaken& hit) const {
    if (hit.toHealth == 0) return shieldSpark;
    const size_t i = size_t(hit.gemType);
    // A kind beyond the table takes the colour of GemType::Any.
    return i < sparks.size() ? sparks[i] : sparks[size_t(GemType::Any)];
}

void HitFeel::OnEnable() {
    listening_ = Character::OnHitTaken +=
        [this](Character* fighter, const HitTaken& hit) { Feel(fighter, hit); };
}

// The handler captures this, so it must not outlive the component's enabled time.
void HitFeel::OnDisable() { listening_.Disconnect(); }

void HitFeel::Feel(Character* fighter, const HitTaken& hit) {
    if (rig) rig->Jolt(JoltMagnitude(hit.damage), joltDuration * (hit.knockedOut ? kKnockOutLonger : 1));
    if (const int frames = HitStopFrames(hit.damage, hit.knockedOut); frames > 0) Time::HoldWorld(frames);

    Transform* at = fighter->tf();
    Transform* parent = A::GC()->transform();
    const Vec3 front = at->forward() * kFront;
    Crt::Effect(at->position() + Vec3::up * kChest + front, SparkColor(hit), parent);
    if (!hit.knockedOut) return;
    Crt::Effect(at->position() + Vec3::up * kHead + front, Color::white, parent);
    Crt::Effect(at->position() + Vec3::up * kHips + front, fighter->data.col, parent);
}

} // namespace nb
