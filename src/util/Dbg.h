// Dbg: debug drawing of lines, rays, polylines and wire spheres, cylinders and boxes through
// the platform's debug lines (platform/render/debug_draw.h), which stay dur seconds (0: one
// frame). A colour of exactly (0, 0, 0, 0) — the default — draws black.
//
// Depends on: platform/render/debug_draw.h, platform/values.h.
#pragma once

#include <vector>

#include "platform/values.h"

namespace nb {

class Dbg {
  public:
    static void Line(Vec3 a, Vec3 b, Color col = Color::clear, float dur = 0);
    static void Ray(Vec3 a, Vec3 dir, Color col = Color::clear, float dur = 0); // a to a + dir
    // A line between consecutive points; with isShowPnt a sphere of radius r in col2 at each.
    static void Curve(const std::vector<Vec3>& pnts, Color col = Color::clear, float dur = 0,
                      bool isShowPnt = false, float r = 0.1f, Color col2 = Color::clear);
    // Circles of radius r in the y-z, x-y and x-z planes, ten pieces each.
    static void Sphere(Vec3 pos, float r, Color col = Color::clear, float dur = 0);
    // Circles of radius r at pos ± h/2 up, ten pieces each, joined by ten vertical lines.
    static void Cylinder(Vec3 pos, float r, float h, Color col = Color::clear, float dur = 0);
    static void Cube(Vec3 pos, Vec3 size, Color col = Color::clear, float dur = 0); // the 12 edges
    static void Cube(Vec3 pos, float size, Color col = Color::clear, float dur = 0) {
        Cube(pos, Vec3(size, size, size), col, dur);
    }
};

} // namespace nb
