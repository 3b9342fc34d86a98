/*
 * Supplies random scalars, vectors, colours and rotations by reshaping draws from Random. Scalar
 * helpers scale or compare Val, while ranged ones go through Rng, so a change to either shifts
 * many results. Vector and colour draws combine several such values, one per component.
 */
#include "util/Rnd.h"

namespace nb {

float Rnd::Val() { return Random::value(); }
float Rnd::Val1() { return Random::Range(-1.0f, 1.0f); }
int Rnd::ValI() { return Random::Range(0, 2); }
int Rnd::Val1I() { return Random::Range(-1, 2); }
int Rnd::Sign() { return Val() < 0.5f ? -1 : 1; }
bool Rnd::Bool() { return Val() < 0.5f; }
float Rnd::Ang() { return Val() * 360.0f; }
float Rnd::N(float n) { return Val() * n; }
bool Rnd::P(float p) { return Val() < p; }

float Rnd::Rng(float a, float b) { return Random::Range(a, b); }

int Rnd::RngIn(int a, int b) {
    // Not Rng(a, b + 1): b + 1 overflows for the largest int.
    if (b < a) return Random::Range(a, b);
    // The count of values is taken in 64 bits: a = -2, b = 3 gives 6, and the full int range gives
    // 2^32, which an int could not hold.
    return int(int64_t(a) + Random::Below(uint64_t(int64_t(b) - a + 1)));
}

int Rnd::Idx(int n, int i) {
    if (n < 2) return 0;
    // An i of n or more excludes nothing. With n at least 2 another index remains, so the redraw
    // loop can finish.
    int excluded = i >= 0 ? i : n - 1;
    int idx;
    do
        idx = Idx(n);
    while (idx == excluded);
    return idx;
}

float Rnd::Select(float a, float b) { return Val() < 0.5f ? a : b; }
float Rnd::Select(float p, float a, float b) { return Val() < p ? a : b; }

Vec3 Rnd::Pos(Vec3 a, Vec3 b) {
    // Sorting each axis lets a and b be any two opposite corners.
    float x = Rng(std::min(a.x, b.x), std::max(a.x, b.x));
    float y = Rng(std::min(a.y, b.y), std::max(a.y, b.y));
    float z = Rng(std::min(a.z, b.z), std::max(a.z, b.z));
    return {x, y, z};
}

Color Rnd::Col() {
    float r = Val(), g = Val(), b = Val();
    return {r, g, b, 1};
}

Color Rnd::ColA() {
    float h = Val(), s = Val(), v = Val();
    return Color::HSVToRGB(h, s, v);
}

Color Rnd::ColHSV(float hMin, float hMax, float sMin, float sMax, float vMin, float vMax, float aMin,
                  float aMax) {
    float h = Rng(hMin, hMax), s = Rng(sMin, sMax), v = Rng(vMin, vMax), a = Rng(aMin, aMax);
    Color c = Color::HSVToRGB(h, s, v);
    c.a = a;
    return c;
}

Quat Rnd::Rot() { return Random::rotation(); }
Quat Rnd::RotUniform() { return Random::rotationUniform(); }
Vec3 Rnd::OnUnitSphere() { return Random::onUnitSphere(); }
Vec3 Rnd::InUnitSphere() { return Random::insideUnitSphere(); }
Vec2 Rnd::InUnitCircle() { return Random::insideUnitCircle(); }

Vec2 Rnd::OnUnitCircle() {
    Vec2 p = InUnitCircle();
    float len = p.magnitude();
    // Dividing by the length projects the point outward: (0.3, 0.4) has length 0.5 and becomes
    // (0.6, 0.8).
    return len > 0.00001f ? p / len : Vec2::zero;
}

} // namespace nb
