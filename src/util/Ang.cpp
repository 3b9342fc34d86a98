#include "util/Ang.h"

#include <cmath>

#include "util/M.h"

namespace nb {

float Ang::Dis(float a, float b) {
    float w = M::Rep(b - a, 360);
    return w > 180 ? w - 360 : w;
}
float Ang::Rep(float f, float a, bool cw) { return cw ? M::Rep(f, a, a + 360) : M::Rep(f, a, a - 360); }
bool Ang::IsNear(float a, float b, bool cw) { return std::fabs(Rep(b, a, cw) - a) < 180; }

// Measured as turns from a, so that an angle beyond either end is never counted inside.
bool Ang::IsBet(float f, float a, float b) {
    float arc = Dis(a, b), toF = Dis(a, f);
    return arc >= 0 ? 0 <= toF && toF <= arc : arc <= toF && toF <= 0;
}
bool Ang::IsBet(float f, float a, float b, bool cw) {
    float b2 = Rep(b, a, cw), f2 = Rep(f, a, cw);
    bool inside = M::IsBet(f2, a, b2);
    return std::fabs(b2 - a) < 180 ? inside : !inside;
}

float Ang::Clamp(float f, float a, float b) {
    float lo = a, hi = M::Rep(b, a, a + 360);
    if (std::fabs(hi - a) >= 180) {
        lo = b;
        hi = M::Rep(a, b, b + 360);
    }
    // f2 is never below lo, so an angle outside the arc always comes out as hi; callers may
    // rely on that one-sided rule, so it is kept rather than picking the nearer end.
    float f2 = M::Rep(f, lo, lo + 360);
    return f2 <= hi ? f2 : hi;
}

float Ang::Lerp(float a, float b, float t) { return a + Dis(a, b) * M::Clamp01(t); }
float Ang::Lerp(float a, float b, float t, bool cw) { return M::Lerp(a, Rep(b, a, cw), t); }
float Ang::Move(float a, float b, float d) {
    float c = Dis(a, b);
    if (-d < c && c < d) return b;
    return M::Move(a, a + c, d);
}
float Ang::Move(float a, float b, float d, bool cw) { return M::Move(a, Rep(b, a, cw), d); }

float Ang::HeadingOrReal(float ang, bool isHeading) {
    if (!isHeading) return M::Rep(ang, 0, 360);
    return M::Rep(540 - M::Rep(ang + 90, 0, 360), 0, 360);
}
float Ang::LookDown(Vec3 a, Vec3 b, bool isHeading) {
    return HeadingOrReal(M::Atan2(b.z - a.z, b.x - a.x), isHeading);
}
float Ang::LookForward(Vec3 a, Vec3 b, bool isHeading) {
    return HeadingOrReal(M::Atan2(b.y - a.y, b.x - a.x), isHeading);
}
Vec3 Ang::V3(float r, float ang) { return {r * M::Cos(ang), 0, r * M::Sin(ang)}; }

} // namespace nb
