/*
 * Solves launches in closed form: horizontal motion is uniform and only the y component of gravity
 * bends the path. Gravity is read again on each call, and the formulas need it negative.
 */
#include "util/Hpm.h"

#include <cmath>

#include "platform/physics/physics.h"
#include "util/Q.h"
#include "util/V3.h"

namespace nb {
namespace {

float G() { return Physics::gravity().y; }

} // namespace

Vec3 Hpm::Pnt(Vec3 a, Vec3 v0, float time) { return a + v0 * time + Vec3(0, G(), 0) * (time * time / 2); }

std::vector<Vec3> Hpm::Pnts(Vec3 a, Vec3 v0, float time, int n) {
    std::vector<Vec3> pnts{a};
    for (int i = 1; i <= n; ++i)
        pnts.push_back(Pnt(a, v0, float(i) * time / float(n)));
    return pnts;
}

Vec3 Hpm::H(Vec3 a, Vec3 b, float h, float& time, float& ang) {
    float g = G();
    // Rise time to the apex plus fall time from there to b's height. With g = -10, h = 5 and b
    // level with a, that is 1 + 1 = 2 seconds.
    time = std::sqrt(-2 * h / g) + std::sqrt(2 * (b.y - a.y - h) / g);
    Vec3 horizontal{(b.x - a.x) / time, 0, (b.z - a.z) / time};
    Vec3 velocity{horizontal.x, std::sqrt(-2 * g * h), horizontal.z};
    ang = V3::Ang(velocity, horizontal);
    return velocity;
}

Vec3 Hpm::H(Vec3 a, Vec3 b, float h) {
    float time, ang;
    return H(a, b, h, time, ang);
}

Vec3 Hpm::Ang(Vec3 a, Vec3 b, float ang, float& time, float& h) {
    float g = G();
    float d = V3::Dis({a.x, 0, a.z}, {b.x, 0, b.z});
    float k = std::tan(ang * kDeg2Rad);
    // Horizontal speed s, solved from b.y - a.y = d * k + g * d * d / (2 * s * s). On level ground
    // with g = -10, d = 10 and 45 degrees, s is about 7.07.
    float s = std::sqrt(g * d * d / (2 * (b.y - a.y - d * k)));
    Vec3 velocity = Q::LookRot({b.x - a.x, 0, b.z - a.z}) * Vec3(0, k * s, s);
    h = velocity.y * velocity.y / (-2 * g);
    time = std::sqrt(-2 * h / g) + std::sqrt(2 * (b.y - a.y - h) / g);
    return velocity;
}

Vec3 Hpm::Ang(Vec3 a, Vec3 b, float ang) {
    float time, h;
    return Ang(a, b, ang, time, h);
}

float Hpm::V0H(Vec3 v0) { return v0.y * v0.y / (-2 * G()); }

float Hpm::V0Ang(Vec3 v0) {
    float ang = V3::Ang(v0, {v0.x, 0, v0.z});
    return v0.y < 0 ? -ang : ang;
}

} // namespace nb
