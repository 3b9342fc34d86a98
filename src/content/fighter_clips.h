// The fighter's clips: procedural poses of the rig's pivots (content/fighter_rig.h) over time.
// Each starts from the guard (fists up, knees soft), so that blends always have both sides.
//
//   IdleClip(), WalkClip(), KickChargeClip()       loops: standing, walking, the kick held back
//   DamageClip(), DeathClip()                      a hit that reaches health, a knock-out
//   PunchClip(), KickClip(), SlapClip(), SwordClip(), BlockClip()
//                                                  the actions' clips, named by their looks
//                                                  (content/action_looks.h)
//   Smooth(f)                                      smoothstep of f clamped to 0..1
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

} // namespace nb
