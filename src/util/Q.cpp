/*
 * Forwards construction, inversion and spherical blending to Quat, and works out dot products,
 * angles, normalising and linear blending by component. Dot underlies Ang, Nor and UnLerp, while
 * Rot turns an angle from Ang into a fraction for UnSlerp.
 */
#include "util/Q.h"

#include <cmath>

#include "util/M.h"

namespace nb {

Quat Q::Euler(Vec3 euler) { return Quat::Euler(euler); }
Quat Q::Euler(float x, float y, float z) { return Quat::Euler(x, y, z); }
Quat Q::AngAxis(float angle, Vec3 axis) { return Quat::AngleAxis(angle, axis); }
Quat Q::FromToRot(Vec3 fromDir, Vec3 toDir) { return Quat::FromToRotation(fromDir, toDir); }
Quat Q::LookRot(Vec3 fwd) { return Quat::LookRotation(fwd); }
Quat Q::LookRot(Vec3 fwd, Vec3 up) { return Quat::LookRotation(fwd, up); }
Quat Q::Inv(Quat rot) { return Quat::Inverse(rot); }
float Q::Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
float Q::Ang(Quat a, Quat b) {
    // The absolute value treats q and -q as one rotation; the cap stops rounding above 1 from
    // making acos return NaN.
    float d = M::Min(std::fabs(Dot(a, b)), 1.0f);
    // The cutoff reads angles under about 0.16 degrees as 0.
    return d > 0.999999f ? 0 : 2 * std::acos(d) * M::RadDeg;
}
Quat Q::Nor(Quat q) {
    float len = std::sqrt(Dot(q, q));
    if (len < M::Epsilon) return O;
    return {q.x / len, q.y / len, q.z / len, q.w / len};
}
Quat Q::Lerp(Quat a, Quat b, float t) { return UnLerp(a, b, M::Clamp01(t)); }
// q and -q are the same rotation; blending toward the nearer sign keeps the path short and
// never passes through the zero quaternion.
Quat Q::UnLerp(Quat a, Quat b, float t) {
    if (Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return Nor({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
}
Quat Q::Slerp(Quat a, Quat b, float t) { return Quat::Slerp(a, b, t); }
Quat Q::UnSlerp(Quat a, Quat b, float t) { return Quat::SlerpUnclamped(a, b, t); }
Quat Q::Rot(Quat a, Quat b, float d) {
    float angle = Ang(a, b);
    // Avoids dividing by zero and lands exactly on b.
    if (angle == 0) return b;
    // With 90 degrees between them and d = 30, t is 1/3; a d past the angle stops at b.
    return UnSlerp(a, b, M::Min(1.0f, d / angle));
}

} // namespace nb
