// Q: rotation helpers over Quat, angles in degrees. Euler angles follow the platform order:
// z about forward, then x about right, then y about up. O is the identity rotation.
//
// Depends on: platform/values.h (the rotation math).
#pragma once

#include "platform/values.h"

namespace nb {

class Q {
  public:
    static constexpr Quat O{0, 0, 0, 1};

    static Quat Euler(Vec3 euler);
    static Quat Euler(float x, float y, float z);
    static Quat AngAxis(float angle, Vec3 axis);     // axis need not be unit length
    static Quat FromToRot(Vec3 fromDir, Vec3 toDir); // the shortest rotation from one onto the other
    static Quat LookRot(Vec3 fwd); // forward along fwd, up as close to world up as it can be
    static Quat LookRot(Vec3 fwd, Vec3 up);
    static Quat Inv(Quat rot);
    static float Dot(Quat a, Quat b);          // all four components
    static float Ang(Quat a, Quat b);          // [0, 180]; 0 when nearly equal
    static Quat Nor(Quat q);                   // unit length; O for a zero q
    static Quat Lerp(Quat a, Quat b, float t); // componentwise the shorter way, normalised; t in [0, 1]
    static Quat UnLerp(Quat a, Quat b, float t);
    static Quat Slerp(Quat a, Quat b, float t); // t in [0, 1]
    static Quat UnSlerp(Quat a, Quat b, float t);
    static Quat Rot(Quat a, Quat b, float d); // a turned toward b by at most d degrees
};

} // namespace nb
