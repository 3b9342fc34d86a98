// V3: constants and operations over Vec3 beyond the value type's own: component copies,
// component-wise products, bounds, tolerant angles and projections, bounded steps, Bezier
// blends. Directions l, r, d, u, b, f (x right, y up, z forward); O all zeros, I all ones,
// negInf and posInf all infinite; nnn ... ppp the 27 sign patterns (see SignPatterns.h).
// Angles in degrees unless a name says radians.
//
// Depends on: platform/values.h, util/SignPatterns.h; util/M.h for the scalar rules.
#pragma once

#include <limits>
#include <span>

#include "platform/values.h"
#include "util/SignPatterns.h"

namespace nb {

class V3 {
    static constexpr float kInf = std::numeric_limits<float>::infinity();

  public:
    static constexpr Vec3 l{-1, 0, 0}, r{1, 0, 0}, d{0, -1, 0}, u{0, 1, 0}, b{0, 0, -1}, f{0, 0, 1};
    static constexpr Vec3 O{0, 0, 0}, I{1, 1, 1}, negInf{-kInf, -kInf, -kInf}, posInf{kInf, kInf, kInf};
#define NB_V3_SIGN(cx, cy, cz) static constexpr Vec3 cx##cy##cz{NB_SIGN_##cx, NB_SIGN_##cy, NB_SIGN_##cz};
    NB_SIGN_PATTERNS_3(NB_V3_SIGN)
#undef NB_V3_SIGN

    static Vec3 X(Vec3 v, float x); // v with x replaced
    static Vec3 Y(Vec3 v, float y);
    static Vec3 Z(Vec3 v, float z);
    static Vec3 Xy(Vec3 v, float x, float y);
    static Vec3 Xz(Vec3 v, float x, float z);
    static Vec3 Yz(Vec3 v, float y, float z);

    static Vec3 Mul(Vec3 a, Vec3 b);            // component-wise
    static Vec3 Div(Vec3 a, Vec3 b);            // component-wise; a zero divisor gives infinity or NaN there
    static Vec3 Mul(std::span<const Vec3> arr); // component-wise product of all; O when empty

    static bool IsBet(Vec3 v, Vec3 a, Vec3 b); // every component in the closed range, either order
    static Vec3 Clamp(Vec3 v, Vec3 a, Vec3 b); // per component, a tested first
    static Vec3 Min(Vec3 a, Vec3 b);
    static Vec3 Max(Vec3 a, Vec3 b);
    // The bounding box of the points; min and max are left alone for an empty list.
    static void LisMinMax(std::span<const Vec3> lis, Vec3& min, Vec3& max);

    static float Dot(Vec3 lhs, Vec3 rhs);
    static Vec3 Cross(Vec3 a, Vec3 b);
    static float Mag(Vec3 v);
    static float Dis(Vec3 a, Vec3 b);
    static Vec3 Nor(Vec3 v);                         // unit length; O when not longer than 0.00001
    static Vec3 ClampMag(Vec3 v, float d);           // at most d long
    static float Ang(Vec3 a, Vec3 b);                // [0, 180]; 0 when either is (nearly) zero
    static float SignAng(Vec3 a, Vec3 b, Vec3 axis); // [-180, 180], negative when a to b turns against axis

    static Vec3 Lerp(Vec3 a, Vec3 b, float t); // t clamped to [0, 1]
    static Vec3 UnLerp(Vec3 a, Vec3 b, float t);
    static Vec3 DegLerp(float t, std::span<const Vec3> arr); // Bezier curve of the points; O when empty
    static Vec3 Move(Vec3 a, Vec3 b, float d); // a step of length d toward b, never past it; d < 0 steps away

    static Vec3 Project(Vec3 v, Vec3 onNor);         // O for a zero onNor
    static Vec3 ProjectOnPlane(Vec3 v, Vec3 plnNor); // v for a zero plnNor
    static Vec3 Reflect(Vec3 inDir, Vec3 inNor);
    // Gram-Schmidt: nor is normalised, tangent (and binor) made perpendicular to what comes
    // before and normalised. Degenerate inputs get an arbitrary perpendicular.
    static void OrthoNor(Vec3& nor, Vec3& tangent);
    static void OrthoNor(Vec3& nor, Vec3& tangent, Vec3& binor);

    // Turns a toward b by at most maxRadD radians, its length toward b's by at most maxMagD.
    static Vec3 Rot(Vec3 a, Vec3 b, float maxRadD, float maxMagD);
    static Vec3 Slerp(Vec3 a, Vec3 b, float t); // directions spherically, lengths linearly; t in [0, 1]
    static Vec3 UnSlerp(Vec3 a, Vec3 b, float t);
};

} // namespace nb
