/*
 * Reduces every shape to straight segments that end in Line, the one place that substitutes black
 * for the all-zero colour and calls the platform. Circles are built from points on two axes, and
 * spheres and cylinders are built from circles.
 */
#include "util/Dbg.h"

#include <cmath>

#include "platform/render/debug_draw.h"

namespace nb {
namespace {

constexpr int kPieces = 10; // 36 degrees each

// The point at piece i of a circle of radius r round centre spanned by the unit axes u and v.
Vec3 CirclePoint(Vec3 centre, Vec3 u, Vec3 v, float r, int i) {
    // With ten pieces, i = 5 gives pi, the point opposite i = 0. Circle also asks for i = 10, a
    // full turn, which closes the ring.
    float a = float(i) * (2 * kPi / kPieces);
    return centre + u * (r * std::cos(a)) + v * (r * std::sin(a));
}

void Circle(Vec3 centre, Vec3 u, Vec3 v, float r, Color col, float dur) {
    for (int i = 0; i < kPieces; ++i) {
        Dbg::Line(CirclePoint(centre, u, v, r, i), CirclePoint(centre, u, v, r, i + 1), col, dur);
    }
}

} // namespace

void Dbg::Line(Vec3 a, Vec3 b, Color col, float dur) {
    bool clear = col.r == 0 && col.g == 0 && col.b == 0 && col.a == 0;
    Debug::DrawLine(a, b, clear ? Color::black : col, dur);
}

void Dbg::Ray(Vec3 a, Vec3 dir, Color col, float dur) { Line(a, a + dir, col, dur); }

void Dbg::Curve(const std::vector<Vec3>& pnts, Color col, float dur, bool isShowPnt, float r, Color col2) {
    // Starting at 1 means an empty or one-point list draws no line, without computing size() - 1,
    // which would wrap on an empty list.
    for (size_t i = 1; i < pnts.size(); ++i)
        Line(pnts[i - 1], pnts[i], col, dur);
    if (!isShowPnt) return;
    for (Vec3 p : pnts)
        Sphere(p, r, col2, dur);
}

void Dbg::Sphere(Vec3 pos, float r, Color col, float dur) {
    Circle(pos, Vec3::up, Vec3::forward, r, col, dur);    // y-z
    Circle(pos, Vec3::right, Vec3::up, r, col, dur);      // x-y
    Circle(pos, Vec3::right, Vec3::forward, r, col, dur); // x-z
}

void Dbg::Cylinder(Vec3 pos, float r, float h, Color col, float dur) {
    Vec3 top = pos + Vec3(0, h / 2, 0), bottom = pos - Vec3(0, h / 2, 0);
    Circle(top, Vec3::right, Vec3::forward, r, col, dur);
    Circle(bottom, Vec3::right, Vec3::forward, r, col, dur);
    for (int i = 0; i < kPieces; ++i) {
        Line(CirclePoint(bottom, Vec3::right, Vec3::forward, r, i),
             CirclePoint(top, Vec3::right, Vec3::forward, r, i), col, dur);
    }
}

void Dbg::Cube(Vec3 pos, Vec3 size, Color col, float dur) {
    Vec3 h = size / 2;
    auto corner = [&](int i) {
        return pos + Vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
    };
    // Corners differing in one bit share an edge.
    for (int i = 0; i < 8; ++i) {
        // Drawing only from the corner whose bit is clear gives each edge once: corner 0 draws to
        // 1, 2 and 4, corner 7 draws nothing.
        for (int bit = 1; bit < 8; bit <<= 1) {
            if (!(i & bit)) Line(corner(i), corner(i | bit), col, dur);
        }
    }
}

} // namespace nb
