// The fighter's clips: procedural poses of the rig's pivots (content/fighter_rig.h) over time.
// Each starts from the guard (fists up, knees soft), so that blends always have both sides.
//
//   IdleClip(), WalkClip(), KickChargeClip()       loops: standing, walking, the kick held back
//   DamageClip(), DeathClip()                      a hit that reaches health, a knock-out
//   PunchClip(), KickClip(), SlapClip(), SwordClip(), BlockClip()
//                                                  the actions' clips, named by their looks
//                                                  (content/action_looks.h)
//   Smooth(f)                                      smoothstep of f clamped to 0..1
//   kPunchStrike, kKickStrike                      where in their clips the fist and the foot
//                                                  travel to the blow
//
// Depends on: platform/animation_graph.h.
#pragma once

#include "platform/animation_graph.h"

namespace nb {

AnimationClip IdleClip();
AnimationClip WalkClip();
AnimationClip KickChargeClip();
AnimationClip DamageClip();
AnimationClip DeathClip();

AnimationClip PunchClip();
AnimationClip KickClip();
AnimationClip SlapClip();
AnimationClip SwordClip();
AnimationClip BlockClip();

float Smooth(float f);

// The punch draws its fist back, then throws it; the kick draws its knee up, then swings (s).
inline constexpr float kPunchLength = 0.45f, kPunchDraw = 0.12f, kPunchThrow = 0.14f;
inline constexpr float kKickLength = 0.6f, kKickDraw = 0.12f, kKickSwing = 0.16f;
// Where in its clip a blow travels, as shares of the clip (the streak is drawn there).
struct ClipSpan {
    float from, to;
};
inline constexpr ClipSpan kPunchStrike{kPunchDraw / kPunchLength, (kPunchDraw + kPunchThrow) / kPunchLength};
inline constexpr ClipSpan kKickStrike{kKickDraw / kKickLength, (kKickDraw + kKickSwing) / kKickLength};

} // namespace nb
