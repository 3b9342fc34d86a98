// HitFeel: what a landed blow feels like beyond the fight itself — the camera's jolt, a
// hit-stop and sparks — so that a hit reads at a glance and a big one lands hard.
//
//   auto* feel = SceneObject::Create("HitFeel")->AddComponent<HitFeel>();
//   feel->rig = cameraRig;          // optional: without it there is no jolt
//   feel->sparks = SparksOfLooks(); // the sparks' colour by kind (content/action_looks.h)
//
// For every hit a fighter takes (Character::OnHitTaken) while the component is enabled:
//  - the rig jolts (CameraController::Jolt) by JoltMagnitude(damage) for joltDuration seconds,
//    half as long again for a knock-out;
//  - a heavy blow holds the world for HitStopFrames(damage, knockedOut) frames (Time::HoldWorld;
//    the UI runs on): 2 from heavyDamage, 3 from 50, 4 from 75 and for every knock-out;
//  - "Main/Effect" sparks (Crt::Effect, under the game controller) at the fighter's chest, on
//    the side it faces, tinted by the blow (SparkColor: the kind's colour in `sparks`, or
//    `shieldSpark` for a hit the shield took whole). A knock-out adds a white burst at the head
//    and one in the fighter's own colour at the hips.
//
// Depends on: core/mb.h, core/a.h, behaviours/camera_controller.h, combat/character.h,
// util/Crt.h, platform/engine.h.
#pragma once

#include "combat/character.h"
#include "core/mb.h"
#include "platform/event.h"
#include "platform/ref.h"

namespace nb {

class CameraController;

class HitFeel : public MB {
  public:
    Ref<CameraController> rig;
    float joltDuration = 0.3f; // seconds, unscaled
    int heavyDamage = 30;      // the least damage that stops the world
    ByGemType<Color> sparks = Uniform(Color(1, 0.85f, 0.25f, 1));
    Color shieldSpark{0.55f, 0.85f, 1, 1};

    // World units: 0.05 plus 0.004 per point of damage, at most 0.4.
    static float JoltMagnitude(int damage);
    int HitStopFrames(int damage, bool knockedOut) const;
    Color SparkColor(const HitTaken& hit) const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    static constexpr ByGemType<Color> Uniform(Color color) {
        ByGemType<Color> all;
        all.fill(color);
        return all;
    }
    void Feel(Character* fighter, const HitTaken& hit);

    Connection listening_;
};

} // namespace nb
