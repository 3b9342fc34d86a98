// Hpm: ballistic launches under the physics gravity (its vertical component g, e.g. -9.81):
// points along a trajectory, the launch velocity that reaches a target over a given apex
// height or at a given elevation, and the apex height or elevation of a velocity.
//
// No reachability checks: an apex below the target or an elevation too flat for it takes the
// square root of a negative number, and the results are not-a-number.
//
// Depends on: platform/physics/physics.h (gravity), util/V3.h, util/Q.h, platform/values.h.
#pragma once

#include <vector>

#include "platform/values.h"

namespace nb {

class Hpm {
  public:
    static Vec3 Pnt(Vec3 a, Vec3 v0, float time); // where a launch from a with v0 is after time seconds
    // a, then the points at time·i/n for i = 1 … n: n + 1 points (only a when n < 1).
    static std::vector<Vec3> Pnts(Vec3 a, Vec3 v0, float time, int n);

    // The launch from a that rises h above a and comes down on b; time is the flight time in
    // seconds, ang the elevation in degrees.
    static Vec3 H(Vec3 a, Vec3 b, float h, float& time, float& ang);
    static Vec3 H(Vec3 a, Vec3 b, float h);
    // The launch from a at elevation ang degrees that comes down on b; time is the flight time,
    // h the apex height above a.
    static Vec3 Ang(Vec3 a, Vec3 b, float ang, float& time, float& h);
    static Vec3 Ang(Vec3 a, Vec3 b, float ang);

    static float V0H(Vec3 v0);   // apex height above the start
    static float V0Ang(Vec3 v0); // elevation in degrees [-90, 90], negative when heading down
};

} // namespace nb
