// TypeCast: conversions between the value types, and the system's one set of text forms for
// numbers, vectors and colours (what the preferences store holds for vector and colour keys, what
// the settings panel shows and reads back). The game reaches them as ExtensionTypeCast
// (core/type_cast.h), which adds the typed reads of persisted keys.
//
// Written forms:
//   float   at most 7 significant digits, no trailing zeros, point as decimal separator; the
//           exponent form for magnitudes >= 1e7 or < 1e-4: 1.5, 0.3333333, -2, 1E+07, 1E-05
//   int     plain decimal: -4
//   vectors "(1.5, -2)", "(0, 0.25, 10)", "(1, 2, 3, 4)"; Int2/Int3 "(3, -4, 0)"
//   Color   "RGBA(1.000, 0.500, 0.000, 1.000)" (three decimals per channel)
//   hex     "F44336", "#F44336", "F44336FF" (upper case, channel * 255 rounded half to even)
//
// Reading a number accepts blanks around it and a leading sign; floats also take a decimal point,
// ',' digit grouping, an exponent, "NaN" and "Infinity". The vector and colour parsers drop the
// surrounding "(…)" / "RGBA(…)" when both ends are there, split at every ',' (empty pieces count),
// fill missing components with 0 and ignore extra pieces; a piece that is not a number throws
// nb::FormatError. I(s) and F(s) never throw (0 for non-numbers), HexCol never throws
// (transparent black for anything that is not 6 or 8 hex digits after an optional '#').
//
// "trunc" below is conversion to int toward zero; NaN gives 0 and out-of-range values saturate.
//
// Depends on: platform/values.h, util/Tf.h, platform/errors.h; TypeCast::Tf, defined in
// util/TypeCastTransform.cpp, on the engine's placement (platform/transform.h). The rest stands
// without the engine (the nb_pure target).
#pragma once

#include "platform/values.h"
#include "util/Tf.h"

#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace nb {

class Transform;
enum class Space;

struct TypeCast {
    // ---- numbers and their text
    static std::string Str(float a);  // the float form
    static std::string Str(int a);    // plain decimal
    static int I(std::string_view s); // 0 when s is not an integer
    static int I(const char* s) { return I(std::string_view(s ? s : "")); }
    static float F(std::string_view s); // 0 when s is not a number
    static float F(const char* s) { return F(std::string_view(s ? s : "")); }

    static int Sign(bool a) { return a ? 1 : -1; }
    static int Sign(int a) { return a < 0 ? -1 : 1; }    // 0 gives 1
    static int Sign(float a) { return a >= 0 ? 1 : -1; } // -0 gives 1
    static int I(bool a) { return a ? 1 : 0; }
    static float F(bool a) { return a ? 1.0f : 0.0f; }
    static float F(int a) { return float(a); }
    static int I(float a); // trunc

    // ---- Vec2
    static std::string Str(Vec2 a);
    static Int2 V2I(Vec2 a);
    static Vec3 V3(Vec2 a) { return {a.x, a.y, 0}; }
    static Int3 V3I(Vec2 a);
    static Vec4 V4(Vec2 a) { return {a.x, a.y, 0, 0}; }

    // ---- Int2
    static std::string Str(Int2 a);
    static Vec2 V2(Int2 a) { return {float(a.x), float(a.y)}; }
    static Vec3 V3(Int2 a) { return {float(a.x), float(a.y), 0}; }
    static Int3 V3I(Int2 a) { return {a.x, a.y, 0}; }
    static Vec4 V4(Int2 a) { return {float(a.x), float(a.y), 0, 0}; }

    // ---- Vec3
    static std::string Str(Vec3 a);
    static Vec2 V2(Vec3 a) { return {a.x, a.y}; }
    static Int2 V2I(Vec3 a);
    static Int3 V3I(Vec3 a);
    static Vec4 V4(Vec3 a) { return {a.x, a.y, a.z, 0}; }

    // ---- Int3
    static std::string Str(Int3 a);
    static Vec2 V2(Int3 a) { return {float(a.x), float(a.y)}; }
    static Int2 V2I(Int3 a) { return {a.x, a.y}; }
    static Vec3 V3(Int3 a) { return {float(a.x), float(a.y), float(a.z)}; }
    static Vec4 V4(Int3 a) { return {float(a.x), float(a.y), float(a.z), 0}; }

    // ---- Vec4
    static std::string Str(Vec4 a);
    static Vec2 V2(Vec4 a) { return {a.x, a.y}; }
    static Int2 V2I(Vec4 a);
    static Vec3 V3(Vec4 a) { return {a.x, a.y, a.z}; }
    static Int3 V3I(Vec4 a);
    static Color Col(Vec4 a) { return {a.x, a.y, a.z, a.w}; }

    // ---- Color
    static std::string Str(Color a);
    static std::string HexStr(Color a, bool isA, bool isSharp); // RRGGBB[AA], '#' when isSharp
    static Vec4 V4(Color a) { return {a.r, a.g, a.b, a.a}; }

    // ---- parsers (FormatError on a piece that is not a number)
    static Vec2 V2(std::string_view s);
    static Int2 V2I(std::string_view s);
    static Vec3 V3(std::string_view s);
    static Int3 V3I(std::string_view s);
    static Vec4 V4(std::string_view s);
    static Color Col(std::string_view s);
    static Color HexCol(std::string_view s); // never throws

    // ---- placement: local position, rotation and scale for Space::Self, else world position,
    // rotation and lossy scale (nb::NullError without a placement)
    static nb::Tf Tf(const Transform* t, Space space);

    // ---- sequences
    template <class Items> static std::string Str(const Items& items, std::string_view separator) {
        std::string out;
        bool first = true;
        for (const auto& item : items) {
            if (!first) out += separator;
            first = false;
            out += ItemText(item);
        }
        return out;
    }
    template <class T> static std::vector<T> Lis(std::span<const T> items) {
        return {items.begin(), items.end()};
    }
    template <class T, size_t N> static std::vector<T> Lis(const T (&items)[N]) { return {items, items + N}; }
    template <class T> static std::vector<T> Arr(const std::vector<T>& items) { return items; }

  private:
    template <class T> static std::string ItemText(const T& item) {
        if constexpr (std::is_convertible_v<const T&, std::string_view>)
            return std::string(std::string_view(item));
        else
            return Str(item);
    }
};

} // namespace nb
