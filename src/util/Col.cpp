/*
 * Edits colours either by replacing channels directly or by a round trip through hue, saturation
 * and value. The two-argument H, S and V and the shifts Dh, Ds and Dv reduce to Hsva, passing -1
 * for what is kept and 0 for no shift. Hsva converts, edits each component, converts back and
 * restores the alpha. No state is kept between calls.
 */
#include "util/Col.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "util/M.h"

namespace nb {

Color Col::R(Color c, float r) { return {r, c.g, c.b, c.a}; }
Color Col::G(Color c, float g) { return {c.r, g, c.b, c.a}; }
Color Col::B(Color c, float b) { return {c.r, c.g, b, c.a}; }
Color Col::A(Color c, float a) { return {c.r, c.g, c.b, a}; }
Color Col::Rgba(Color c, float r, float g, float b, float a) {
    return {r < 0 ? c.r : r, g < 0 ? c.g : g, b < 0 ? c.b : b, a < 0 ? c.a : a};
}

float Col::Hsv(Color c, int hsvIdx) {
    // The check must come before the lookup, since hsv has three elements.
    if (hsvIdx < 0 || hsvIdx > 2)
        throw std::out_of_range("Col::Hsv: index " + std::to_string(hsvIdx) + " is not 0, 1 or 2");
    float hsv[3];
    RgbHsv(c, hsv[0], hsv[1], hsv[2]);
    return hsv[hsvIdx];
}
float Col::H(Color c) { return Hsv(c, 0); }
float Col::S(Color c) { return Hsv(c, 1); }
float Col::V(Color c) { return Hsv(c, 2); }
Color Col::H(Color c, float h) { return Hsva(c, h, -1, -1, -1, 0, 0, 0, false); }
Color Col::S(Color c, float s) { return Hsva(c, -1, s, -1, -1, 0, 0, 0, false); }
Color Col::V(Color c, float v) { return Hsva(c, -1, -1, v, -1, 0, 0, 0, false); }
Color Col::Dh(Color c, float dh, bool isRep) { return Hsva(c, -1, -1, -1, -1, dh, 0, 0, isRep); }
Color Col::Ds(Color c, float ds, bool isRep) { return Hsva(c, -1, -1, -1, -1, 0, ds, 0, isRep); }
Color Col::Dv(Color c, float dv, bool isRep) { return Hsva(c, -1, -1, -1, -1, 0, 0, dv, isRep); }

Color Col::Hsva(Color c, float h, float s, float v, float a, float dh, float ds, float dv, bool isRep) {
    float ownH, ownS, ownV;
    RgbHsv(c, ownH, ownS, ownV);
    // Only a shifted component wraps, so that an untouched saturation or value of 1 stays 1.
    auto edit = [isRep](float given, float own, float delta) {
        float x = (given >= 0 ? given : own) + delta;
        // An own hue of 0.9 shifted by 0.3 gives 1.2, minus floor 1 is 0.2; 0.1 shifted by -0.3
        // gives -0.2, minus floor -1 is 0.8.
        if (isRep && !M::Apx(delta, 0)) x -= std::floor(x);
        return M::Clamp01(x);
    };
    Color out = HsvRgb(edit(h, ownH, dh), edit(s, ownS, ds), edit(v, ownV, dv), false);
    // HsvRgb without hdr returns alpha 1, so the source's alpha has to be put back here.
    out.a = a >= 0 ? a : c.a;
    return out;
}

Color Col::HsvRgb(float h, float s, float v, bool hdr) {
    Color c = Color::HSVToRGB(h, s, v);
    if (!hdr) c = {M::Clamp01(c.r), M::Clamp01(c.g), M::Clamp01(c.b), 1};
    return c;
}
void Col::RgbHsv(Color c, float& h, float& s, float& v) { Color::RGBToHSV(c, h, s, v); }

void Col::Def(Color& c, Color def) {
    if (c.r == 0 && c.g == 0 && c.b == 0 && c.a == 0) c = def;
}
void Col::DefBlack(Color& c) { Def(c, black); }

} // namespace nb
