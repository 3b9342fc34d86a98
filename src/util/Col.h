// Col: named colours and edits of a Color by channel or by hue, saturation and value.
// Channels and HSV components are fractions in [0, 1]; a hue of 1 is a full turn. Where an
// argument says "negative keeps", a negative value leaves that part of the colour as it was.
// The constants are clear (0, 0, 0, 0) and the 148 standard web colour names, each 8-bit
// channel divided by 255 with alpha 1; the gray and grey spellings are equal colours.
//
// Depends on: platform/values.h (Color and its RGB/HSV conversion); util/M.h in the source.
#pragma once

#include <cstdint>

#include "platform/values.h"

namespace nb {

namespace detail {
// Red sits in bits 16 to 23, green in bits 8 to 15 and blue in the low byte; higher bits are
// masked away, so an alpha byte put there has no effect. The function stands outside Col because a
// class cannot call its own constexpr functions in the initialisers of its static members before
// it is complete. 0xFF8C00 gives (1, 140/255 = 0.549, 0, 1).
constexpr Color Rgb24(uint32_t rgb) {
    return {float((rgb >> 16) & 0xFF) / 255.0f, float((rgb >> 8) & 0xFF) / 255.0f, float(rgb & 0xFF) / 255.0f,
            1};
}
} // namespace detail

// The channel edits R, G, B, A and Rgba write the numbers as given, while the edits by hue,
// saturation and value go through Hsva and its clamping. The edits return a changed copy and leave
// the argument alone; Def and DefBlack instead change the caller's colour through the reference.
class Col {
  public:
    // The value is stored without clamping, here and in G, B and A, and a negative one is stored
    // too: the rule that a negative keeps the channel belongs to Rgba.
    static Color R(Color c, float r); // c with one channel replaced
    static Color G(Color c, float g);
    static Color B(Color c, float b);
    static Color A(Color c, float a);
    // Zero counts as a given value, so Rgba(c, 0, -1, -1, -1) takes out the red and keeps the
    // other three. Values above 1 are not clamped.
    static Color Rgba(Color c, float r, float g, float b, float a); // negative keeps

    // Each call converts the whole colour and returns one component, so code that needs two or
    // three of them saves work by calling RgbHsv once.
    static float Hsv(Color c, int hsvIdx); // 0 hue, 1 saturation, 2 value; others throw std::out_of_range
    // With one argument H, S and V read a component; the overloads with a second argument return
    // an edited colour.
    static float H(Color c);
    static float S(Color c);
    static float V(Color c);
    // A negative h keeps the hue and does not wrap, and a value above 1 is clamped: 1.2 becomes 1,
    // a full turn, which is the same hue as 0. Use Dh with isRep to go round the circle.
    static Color H(Color c, float h); // c with that component replaced, alpha kept
    static Color S(Color c, float s);
    static Color V(Color c, float v);
    // c with that component shifted; isRep wraps the shifted component into [0, 1[ (a hue of
    // 1.2 becomes 0.2), otherwise it is clamped to [0, 1].
    static Color Dh(Color c, float dh, bool isRep);
    // Saturation 0.75 shifted by 0.5 becomes 0.25 with isRep and 1 without. With isRep a sum of
    // exactly 1 wraps to 0, so 0.75 shifted by 0.25 turns the colour gray.
    static Color Ds(Color c, float ds, bool isRep);
    // Value 0.25 shifted by -0.5 becomes 0.75 with isRep; without it the result is clamped to 0,
    // which is black.
    static Color Dv(Color c, float dv, bool isRep);
    // The general edit: h, s, v, a replace (negative keeps), then the deltas shift; components
    // with a non-zero delta wrap when isRep, all are clamped to [0, 1].
    static Color Hsva(Color c, float h, float s, float v, float a, float dh, float ds, float dv, bool isRep);

    // With hdr the converted colour is returned untouched, so its channels may pass 1 when v does.
    static Color HsvRgb(float h, float s, float v,
                        bool hdr); // alpha 1; channels limited to [0, 1] unless hdr
    // Alpha has no output here, so a caller that converts back must carry it over itself, as Hsva
    // does.
    static void RgbHsv(Color c, float& h, float& s, float& v);
    // The test is exact and covers all four channels: a transparent white (1, 1, 1, 0) is kept,
    // and so is opaque black.
    static void Def(Color& c, Color def); // c becomes def when it is exactly (0, 0, 0, 0)
    // The replacement is opaque black, so a colour of four zeros changes in its alpha alone.
    static void DefBlack(Color& c);

    // Written out by hand because Rgb24 sets alpha to 1. This is the value that Def replaces, so a
    // caller cannot use it to ask Def for real transparency.
    static constexpr Color clear{0, 0, 0, 0};
    // The digits split into 0xF0, 0xF8 and 0xFF, or 240, 248 and 255, giving (0.941, 0.973, 1, 1).
    static constexpr Color aliceBlue = detail::Rgb24(0xF0F8FF);
    static constexpr Color antiqueWhite = detail::Rgb24(0xFAEBD7);
    // Equal to cyan below, so the two names cannot be told apart by value.
    static constexpr Color aqua = detail::Rgb24(0x00FFFF);
    static constexpr Color aquamarine = detail::Rgb24(0x7FFFD4);
    static constexpr Color azure = detail::Rgb24(0xF0FFFF);
    static constexpr Color beige = detail::Rgb24(0xF5F5DC);
    static constexpr Color bisque = detail::Rgb24(0xFFE4C4);
    // Its alpha of 1 is what separates it from clear, and why Def does not replace it.
    static constexpr Color black = detail::Rgb24(0x000000);
    static constexpr Color blanchedAlmond = detail::Rgb24(0xFFEBCD);
    static constexpr Color blue = detail::Rgb24(0x0000FF);
    static constexpr Color blueViolet = detail::Rgb24(0x8A2BE2);
    static constexpr Color brown = detail::Rgb24(0xA52A2A);
    static constexpr Color burlyWood = detail::Rgb24(0xDEB887);
    static constexpr Color cadetBlue = detail::Rgb24(0x5F9EA0);
    static constexpr Color chartreuse = detail::Rgb24(0x7FFF00);
    static constexpr Color chocolate = detail::Rgb24(0xD2691E);
    static constexpr Color coral = detail::Rgb24(0xFF7F50);
    static constexpr Color cornflowerBlue = detail::Rgb24(0x6495ED);
    static constexpr Color cornsilk = detail::Rgb24(0xFFF8DC);
    // Channels 220, 20 and 60 give about (0.863, 0.078, 0.235).
    static constexpr Color crimson = detail::Rgb24(0xDC143C);
    static constexpr Color cyan = detail::Rgb24(0x00FFFF);
    static constexpr Color darkBlue = detail::Rgb24(0x00008B);
    static constexpr Color darkCyan = detail::Rgb24(0x008B8B);
    static constexpr Color darkGoldenRod = detail::Rgb24(0xB8860B);
    // At 169 per channel this is lighter than gray, which has 128; the names do not sort by
    // brightness.
    static constexpr Color darkGray = detail::Rgb24(0xA9A9A9);
    // This spelling has its own literal, so a change to darkGray must be repeated here. The same
    // holds for the other gray and grey pairs.
    static constexpr Color darkGrey = detail::Rgb24(0xA9A9A9);
    static constexpr Color darkGreen = detail::Rgb24(0x006400);
    static constexpr Color darkKhaki = detail::Rgb24(0xBDB76B);
    static constexpr Color darkMagenta = detail::Rgb24(0x8B008B);
    static constexpr Color darkOliveGreen = detail::Rgb24(0x556B2F);
    static constexpr Color darkOrange = detail::Rgb24(0xFF8C00);
    static constexpr Color darkOrchid = detail::Rgb24(0x9932CC);
    static constexpr Color darkRed = detail::Rgb24(0x8B0000);
    static constexpr Color darkSalmon = detail::Rgb24(0xE9967A);
    static constexpr Color darkSeaGreen = detail::Rgb24(0x8FBC8F);
    static constexpr Color darkSlateBlue = detail::Rgb24(0x483D8B);
    static constexpr Color darkSlateGray = detail::Rgb24(0x2F4F4F);
    static constexpr Color darkSlateGrey = detail::Rgb24(0x2F4F4F);
    static constexpr Color darkTurquoise = detail::Rgb24(0x00CED1);
    static constexpr Color darkViolet = detail::Rgb24(0x9400D3);
    static constexpr Color deepPink = detail::Rgb24(0xFF1493);
    static constexpr Color deepSkyBlue = detail::Rgb24(0x00BFFF);
    // With 105 per channel, about 0.412, this is darker than both gray and darkGray.
    static constexpr Color dimGray = detail::Rgb24(0x696969);
    static constexpr Color dimGrey = detail::Rgb24(0x696969);
    static constexpr Color dodgerBlue = detail::Rgb24(0x1E90FF);
    static constexpr Color fireBrick = detail::Rgb24(0xB22222);
    static constexpr Color floralWhite = detail::Rgb24(0xFFFAF0);
    static constexpr Color forestGreen = detail::Rgb24(0x228B22);
    // Equal to magenta below.
    static constexpr Color fuchsia = detail::Rgb24(0xFF00FF);
    // A neutral gray of 220 per channel, between lightGray at 211 and whiteSmoke at 245.
    static constexpr Color gainsboro = detail::Rgb24(0xDCDCDC);
    static constexpr Color ghostWhite = detail::Rgb24(0xF8F8FF);
    static constexpr Color gold = detail::Rgb24(0xFFD700);
    static constexpr Color goldenRod = detail::Rgb24(0xDAA520);
    // 128/255 is about 0.502, not 0.5, so an exact comparison with a half fails.
    static constexpr Color gray = detail::Rgb24(0x808080);
    static constexpr Color grey = detail::Rgb24(0x808080);
    // Green at 128 of 255, about half strength; the full green channel is lime.
    static constexpr Color green = detail::Rgb24(0x008000);
    static constexpr Color greenYellow = detail::Rgb24(0xADFF2F);
    static constexpr Color honeyDew = detail::Rgb24(0xF0FFF0);
    static constexpr Color hotPink = detail::Rgb24(0xFF69B4);
    static constexpr Color indianRed = detail::Rgb24(0xCD5C5C);
    static constexpr Color indigo = detail::Rgb24(0x4B0082);
    static constexpr Color ivory = detail::Rgb24(0xFFFFF0);
    static constexpr Color khaki = detail::Rgb24(0xF0E68C);
    static constexpr Color lavender = detail::Rgb24(0xE6E6FA);
    static constexpr Color lavenderBlush = detail::Rgb24(0xFFF0F5);
    static constexpr Color lawnGreen = detail::Rgb24(0x7CFC00);
    static constexpr Color lemonChiffon = detail::Rgb24(0xFFFACD);
    static constexpr Color lightBlue = detail::Rgb24(0xADD8E6);
    static constexpr Color lightCoral = detail::Rgb24(0xF08080);
    static constexpr Color lightCyan = detail::Rgb24(0xE0FFFF);
    static constexpr Color lightGoldenRodYellow = detail::Rgb24(0xFAFAD2);
    // 211 per channel, about 0.827, the same as lightGrey.
    static constexpr Color lightGray = detail::Rgb24(0xD3D3D3);
    static constexpr Color lightGrey = detail::Rgb24(0xD3D3D3);
    static constexpr Color lightGreen = detail::Rgb24(0x90EE90);
    static constexpr Color lightPink = detail::Rgb24(0xFFB6C1);
    static constexpr Color lightSalmon = detail::Rgb24(0xFFA07A);
    static constexpr Color lightSeaGreen = detail::Rgb24(0x20B2AA);
    static constexpr Color lightSkyBlue = detail::Rgb24(0x87CEFA);
    static constexpr Color lightSlateGray = detail::Rgb24(0x778899);
    static constexpr Color lightSlateGrey = detail::Rgb24(0x778899);
    static constexpr Color lightSteelBlue = detail::Rgb24(0xB0C4DE);
    static constexpr Color lightYellow = detail::Rgb24(0xFFFFE0);
    // Pure green (0, 1, 0), the colour to take when a full green channel is wanted.
    static constexpr Color lime = detail::Rgb24(0x00FF00);
    static constexpr Color limeGreen = detail::Rgb24(0x32CD32);
    static constexpr Color linen = detail::Rgb24(0xFAF0E6);
    static constexpr Color magenta = detail::Rgb24(0xFF00FF);
    // Red at 128, darker than darkRed, which has 139.
    static constexpr Color maroon = detail::Rgb24(0x800000);
    static constexpr Color mediumAquaMarine = detail::Rgb24(0x66CDAA);
    static constexpr Color mediumBlue = detail::Rgb24(0x0000CD);
    static constexpr Color mediumOrchid = detail::Rgb24(0xBA55D3);
    static constexpr Color mediumPurple = detail::Rgb24(0x9370DB);
    static constexpr Color mediumSeaGreen = detail::Rgb24(0x3CB371);
    static constexpr Color mediumSlateBlue = detail::Rgb24(0x7B68EE);
    static constexpr Color mediumSpringGreen = detail::Rgb24(0x00FA9A);
    static constexpr Color mediumTurquoise = detail::Rgb24(0x48D1CC);
    static constexpr Color mediumVioletRed = detail::Rgb24(0xC71585);
    static constexpr Color midnightBlue = detail::Rgb24(0x191970);
    static constexpr Color mintCream = detail::Rgb24(0xF5FFFA);
    static constexpr Color mistyRose = detail::Rgb24(0xFFE4E1);
    static constexpr Color moccasin = detail::Rgb24(0xFFE4B5);
    static constexpr Color navajoWhite = detail::Rgb24(0xFFDEAD);
    // Blue at 128, darker than darkBlue, which has 139.
    static constexpr Color navy = detail::Rgb24(0x000080);
    static constexpr Color oldLace = detail::Rgb24(0xFDF5E6);
    static constexpr Color olive = detail::Rgb24(0x808000);
    static constexpr Color oliveDrab = detail::Rgb24(0x6B8E23);
    // Channels 255, 165 and 0 lie at a hue of 165/255/6, about 0.108 of a turn.
    static constexpr Color orange = detail::Rgb24(0xFFA500);
    static constexpr Color orangeRed = detail::Rgb24(0xFF4500);
    static constexpr Color orchid = detail::Rgb24(0xDA70D6);
    static constexpr Color paleGoldenRod = detail::Rgb24(0xEEE8AA);
    static constexpr Color paleGreen = detail::Rgb24(0x98FB98);
    static constexpr Color paleTurquoise = detail::Rgb24(0xAFEEEE);
    static constexpr Color paleVioletRed = detail::Rgb24(0xDB7093);
    static constexpr Color papayaWhip = detail::Rgb24(0xFFEFD5);
    static constexpr Color peachPuff = detail::Rgb24(0xFFDAB9);
    static constexpr Color peru = detail::Rgb24(0xCD853F);
    static constexpr Color pink = detail::Rgb24(0xFFC0CB);
    static constexpr Color plum = detail::Rgb24(0xDDA0DD);
    static constexpr Color powderBlue = detail::Rgb24(0xB0E0E6);
    // Red and blue at 128, about half the strength of magenta.
    static constexpr Color purple = detail::Rgb24(0x800080);
    // Channels 102, 51 and 153 are exact fifths of 255, giving (0.4, 0.2, 0.6).
    static constexpr Color rebeccaPurple = detail::Rgb24(0x663399);
    // Hue 0, saturation 1 and value 1, the start of the hue circle; shifting it by a third of a
    // turn with Dh leads to lime.
    static constexpr Color red = detail::Rgb24(0xFF0000);
    static constexpr Color rosyBrown = detail::Rgb24(0xBC8F8F);
    static constexpr Color royalBlue = detail::Rgb24(0x4169E1);
    static constexpr Color saddleBrown = detail::Rgb24(0x8B4513);
    static constexpr Color salmon = detail::Rgb24(0xFA8072);
    static constexpr Color sandyBrown = detail::Rgb24(0xF4A460);
    static constexpr Color seaGreen = detail::Rgb24(0x2E8B57);
    static constexpr Color seaShell = detail::Rgb24(0xFFF5EE);
    static constexpr Color sienna = detail::Rgb24(0xA0522D);
    // 192 per channel, about 0.753, between darkGray and lightGray.
    static constexpr Color silver = detail::Rgb24(0xC0C0C0);
    static constexpr Color skyBlue = detail::Rgb24(0x87CEEB);
    static constexpr Color slateBlue = detail::Rgb24(0x6A5ACD);
    static constexpr Color slateGray = detail::Rgb24(0x708090);
    static constexpr Color slateGrey = detail::Rgb24(0x708090);
    static constexpr Color snow = detail::Rgb24(0xFFFAFA);
    static constexpr Color springGreen = detail::Rgb24(0x00FF7F);
    static constexpr Color steelBlue = detail::Rgb24(0x4682B4);
    static constexpr Color tan = detail::Rgb24(0xD2B48C);
    static constexpr Color teal = detail::Rgb24(0x008080);
    static constexpr Color thistle = detail::Rgb24(0xD8BFD8);
    static constexpr Color tomato = detail::Rgb24(0xFF6347);
    static constexpr Color turquoise = detail::Rgb24(0x40E0D0);
    static constexpr Color violet = detail::Rgb24(0xEE82EE);
    static constexpr Color wheat = detail::Rgb24(0xF5DEB3);
    // Saturation is 0 here, so a hue shift leaves white as it is; the saturation has to be raised
    // before a hue shows.
    static constexpr Color white = detail::Rgb24(0xFFFFFF);
    static constexpr Color whiteSmoke = detail::Rgb24(0xF5F5F5);
    // Red and green full, which is a sixth of a turn, a hue of about 0.167.
    static constexpr Color yellow = detail::Rgb24(0xFFFF00);
    static constexpr Color yellowGreen = detail::Rgb24(0x9ACD32);
};

} // namespace nb
