// Two-bone inverse kinematics: turns an upper and a lower bone so that the end of the chain
// reaches for a goal (an arm reaching with the hand, a leg placing the foot).
//
// The bones must form a chain of placements: lower is a descendant of upper, end a
// descendant of lower. The bend keeps the chain's current bending plane, so an elbow that
// points down keeps pointing down; a straight chain bends towards `hint` (a direction, world
// space). Goals out of reach stretch the chain straight towards them.
//
// Depends on: platform/transform.h, platform/values.h.
#pragma once

#include "platform/transform.h"
#include "platform/values.h"

namespace nb {

// weight 0 leaves the chain as it is, 1 puts the end on the goal (when in reach); between, the
// end aims for the point that far from where it was towards the goal.
void SolveTwoBoneIk(Transform& upper, Transform& lower, const Transform& end, Vec3 goal, float weight,
                    Vec3 hint = Vec3::back);

} // namespace nb
