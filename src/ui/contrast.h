// Contrast: how well a text colour reads on a background, as web accessibility measures it, and
// the nearest colour that reads well enough.
//
//   Contrast::Luminance(c)             relative luminance of sRGB c: 0 black .. 1 white
//   Contrast::Ratio(a, b)              (lighter + 0.05) / (darker + 0.05): 1 .. 21
//   Contrast::Readable(text, bg, 4.5)  text itself when it reaches 4.5 : 1 on bg; otherwise text
//                                      mixed with white or black, whichever needs less of it,
//                                      just far enough to reach the ratio
//
// Colours are taken as opaque (alpha is kept in the result but not measured). Any background
// lets some mix reach 4.5 : 1: pure white or pure black gives at least 4.58 : 1 on any colour.
// A ratio that neither mix reaches gives the mix that comes closest.
//
// Depends on: platform/values.h.
#pragma once

#include "platform/values.h"

namespace nb {

struct Contrast {
    static constexpr float kReadable = 4.5f; // body text, web accessibility's level AA

    static float Luminance(Color c);
    static float Ratio(Color a, Color b);
    static Color Readable(Color text, Color background, float ratio = kReadable);
};

} // namespace nb
