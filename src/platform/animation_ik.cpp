#include "platform/animation_ik.h"

#include <algorithm>
#include <cmath>

namespace nb {

namespace {

constexpr float kEpsilon = 1e-5f;

// The part of v across dir, unit length, or zero when v runs along dir.
Vec3 Across(Vec3 v, Vec3 dir) { return (v - dir * Vec3::Dot(v, dir)).normalized(); }

} // namespace

void SolveTwoBoneIk(Transform& upper, Transform& lower, const Transform& end, Vec3 goal, float weight,
                    Vec3 hint) {
    weight = std::clamp(weight, 0.0f, 1.0f);
    if (weight <= 0) return;
    Vec3 u = upper.position(), l = lower.position(), e = end.position();
    float a = Vec3::Distance(u, l), b = Vec3::Distance(l, e);
    if (a < kEpsilon || b < kEpsilon) return;

    Vec3 target = Vec3::LerpUnclamped(e, goal, weight);
    Vec3 toTarget = target - u;
    float distance = toTarget.magnitude();
    if (distance < kEpsilon) return;
    Vec3 dir = toTarget / distance;
    // Just short of straight or folded, so the angles stay defined.
    float reach = std::clamp(distance, std::fabs(a - b) + kEpsilon, a + b - kEpsilon);

    // Keep the elbow on the side it is on now; a straight chain bends towards the hint.
    Vec3 side = Across(l - u, dir);
    if (side == Vec3::zero) side = Across(hint, dir);
    if (side == Vec3::zero) side = Across(Vec3::up, dir);
    if (side == Vec3::zero) side = Across(Vec3::right, dir);

    float cosAtUpper = std::clamp((a * a + reach * reach - b * b) / (2 * a * reach), -1.0f, 1.0f);
    float sinAtUpper = std::sqrt(1 - cosAtUpper * cosAtUpper);
    Vec3 elbow = u + (dir * cosAtUpper + side * sinAtUpper) * a;

    upper.SetRotation(Quat::FromToRotation(l - u, elbow - u) * upper.rotation());
    Vec3 l2 = lower.position(), e2 = end.position();
    lower.SetRotation(Quat::FromToRotation(e2 - l2, u + dir * reach - l2) * lower.rotation());
}

} // namespace nb
