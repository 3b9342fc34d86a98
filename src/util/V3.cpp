/*
 * Computes vector results without stored state, taking Vec3 by value; LisMinMax and the two
 * OrthoNor overloads instead write through references. Lengths and angles build on Dot, while
 * bounds and curves apply the scalar rules of M to one component at a time. Functions that divide
 * by a length guard against a zero one first.
 */
#include "util/V3.h"

#include <cmath>
#include <vector>

#include "util/M.h"

namespace nb {

Vec3 V3::X(Vec3 v, float x) { return {x, v.y, v.z}; }
Vec3 V3::Y(Vec3 v, float y) { return {v.x, y, v.z}; }
Vec3 V3::Z(Vec3 v, float z) { return {v.x, v.y, z}; }
Vec3 V3::Xy(Vec3 v, float x, float y) { return {x, y, v.z}; }
Vec3 V3::Xz(Vec3 v, float x, float z) { return {x, v.y, z}; }
Vec3 V3::Yz(Vec3 v, float y, float z) { return {v.x, y, z}; }

Vec3 V3::Mul(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
Vec3 V3::Div(Vec3 a, Vec3 b) { return {a.x / b.x, a.y / b.y, a.z / b.z}; }
Vec3 V3::Mul(std::span<const Vec3> arr) {
    if (arr.empty()) return O;
    // Starts from the first element because starting from O would make every product zero.
    Vec3 product = arr[0];
    for (Vec3 v : arr.subspan(1))
        product = Mul(product, v);
    return product;
}

bool V3::IsBet(Vec3 v, Vec3 a, Vec3 b) {
    return M::IsBet(v.x, a.x, b.x) && M::IsBet(v.y, a.y, b.y) && M::IsBet(v.z, a.z, b.z);
}
Vec3 V3::Clamp(Vec3 v, Vec3 a, Vec3 b) {
    return {M::Clamp(v.x, a.x, b.x), M::Clamp(v.y, a.y, b.y), M::Clamp(v.z, a.z, b.z)};
}
Vec3 V3::Min(Vec3 a, Vec3 b) { return {M::Min(a.x, b.x), M::Min(a.y, b.y), M::Min(a.z, b.z)}; }
Vec3 V3::Max(Vec3 a, Vec3 b) { return {M::Max(a.x, b.x), M::Max(a.y, b.y), M::Max(a.z, b.z)}; }
void V3::LisMinMax(std::span<const Vec3> lis, Vec3& min, Vec3& max) {
    if (lis.empty()) return;
    // Inverted infinite bounds let the first point replace both, so no point needs special
    // treatment.
    min = posInf;
    max = negInf;
    for (Vec3 p : lis) {
        min = Min(min, p);
        max = Max(max, p);
    }
}

float V3::Dot(Vec3 lhs, Vec3 rhs) { return lhs.x * rhs.x + lhs.y * rhs.y + lhs.z * rhs.z; }
Vec3 V3::Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float V3::Mag(Vec3 v) { return std::sqrt(Dot(v, v)); }
float V3::Dis(Vec3 a, Vec3 b) { return Mag(a - b); }
Vec3 V3::Nor(Vec3 v) {
    float len = Mag(v);
    return len > 0.00001f ? v / len : O;
}
// Compares squares, so a short vector costs no square root and a zero one is never divided. With v
// (3, 4, 0) and d 2.5, 25 exceeds 6.25 and the factor 2.5 / 5 gives (1.5, 2, 0).
Vec3 V3::ClampMag(Vec3 v, float d) {
    float sq = Dot(v, v);
    return sq <= d * d ? v : v * (d / std::sqrt(sq));
}
float V3::Ang(Vec3 a, Vec3 b) {
    float root = std::sqrt(Dot(a, a) * Dot(b, b));
    if (root < 1e-15f) return 0;
    // Rounding can carry the quotient just past 1, where acos would return NaN.
    return std::acos(M::Clamp(Dot(a, b) / root)) * M::RadDeg;
}
float V3::SignAng(Vec3 a, Vec3 b, Vec3 axis) {
    float angle = Ang(a, b);
    // From r to u the cross product is f, so axis f gives 90 and axis b gives -90.
    return Dot(axis, Cross(a, b)) < 0 ? -angle : angle;
}

Vec3 V3::Lerp(Vec3 a, Vec3 b, float t) { return UnLerp(a, b, M::Clamp01(t)); }
Vec3 V3::UnLerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
Vec3 V3::DegLerp(float t, std::span<const Vec3> arr) {
    std::vector<float> xs, ys, zs;
    xs.reserve(arr.size());
    ys.reserve(arr.size());
    zs.reserve(arr.size());
    for (Vec3 p : arr) {
        xs.push_back(p.x);
        ys.push_back(p.y);
        zs.push_back(p.z);
    }
    return {M::DegLerp(t, xs), M::DegLerp(t, ys), M::DegLerp(t, zs)};
}
Vec3 V3::Move(Vec3 a, Vec3 b, float d) {
    Vec3 diff = b - a;
    float dist = Mag(diff);
    // The zero test also protects the division below when d is negative. From O toward (10, 0, 0),
    // d = 3 gives (3, 0, 0) and d = -2 gives (-2, 0, 0).
    if (dist == 0 || (d >= 0 && dist <= d)) return b;
    return a + diff * (d / dist);
}

Vec3 V3::Project(Vec3 v, Vec3 onNor) {
    float sq = Dot(onNor, onNor);
    if (sq < M::Epsilon) return O;
    // Dividing by the squared length lets onNor have any usable length: (3, 4, 0) onto (2, 0, 0)
    // has factor 6 / 4 and gives (3, 0, 0).
    return onNor * (Dot(v, onNor) / sq);
}
Vec3 V3::ProjectOnPlane(Vec3 v, Vec3 plnNor) {
    float sq = Dot(plnNor, plnNor);
    if (sq < M::Epsilon) return v;
    return v - plnNor * (Dot(v, plnNor) / sq);
}
// Needs a unit inNor, as nothing here divides by its length. (1, -1, 0) against u becomes (1, 1,
// 0).
Vec3 V3::Reflect(Vec3 inDir, Vec3 inNor) { return inDir - inNor * (2 * Dot(inDir, inNor)); }

namespace {
Vec3 AnyPerpendicular(Vec3 unit) {
    // Crossing with a nearly parallel axis would leave almost nothing to normalise, so u takes
    // over once x reaches 0.9 in size.
    return V3::Nor(V3::Cross(unit, std::fabs(unit.x) < 0.9f ? V3::r : V3::u));
}
Vec3 WithoutPart(Vec3 v, Vec3 unitDir) { return v - unitDir * V3::Dot(v, unitDir); }
} // namespace

// nor must be settled first, because WithoutPart removes the right amount only for a unit
// direction.
void V3::OrthoNor(Vec3& nor, Vec3& tangent) {
    nor = Nor(nor);
    if (nor == O) nor = f;
    tangent = Nor(WithoutPart(tangent, nor));
    if (tangent == O) tangent = AnyPerpendicular(nor);
}
void V3::OrthoNor(Vec3& nor, Vec3& tangent, Vec3& binor) {
    OrthoNor(nor, tangent);
    binor = Nor(WithoutPart(WithoutPart(binor, nor), tangent));
    if (binor == O) binor = Cross(nor, tangent);
}

Vec3 V3::Rot(Vec3 a, Vec3 b, float maxRadD, float maxMagD) {
    return Vec3::RotateTowards(a, b, maxRadD, maxMagD);
}
Vec3 V3::Slerp(Vec3 a, Vec3 b, float t) { return Vec3::Slerp(a, b, t); }
Vec3 V3::UnSlerp(Vec3 a, Vec3 b, float t) { return Vec3::SlerpUnclamped(a, b, t); }

} // namespace nb
