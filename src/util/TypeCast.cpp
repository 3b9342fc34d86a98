/*
 * Converts numbers, vectors and colours to text and back, with the shared rules kept in local
 * helpers and the TypeCast members as thin callers. Text coming in for a vector or colour goes
 * through StripEnds, then ParsePieces, which cuts it at the commas and hands the pieces to
 * ParseInt or ParseFloat. Those two report failure by returning false; the caller decides whether
 * that becomes a FormatError or a plain 0. Hex colours take their own path through HexDigit and
 * HexByte. Nothing is remembered between calls, and the number forms do not depend on the locale.
 */
#include "util/TypeCast.h"

#include "platform/echo.h"
#include "platform/errors.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>

namespace nb {

namespace {

// The range '\t' to '\r' covers tab, line feed, vertical tab, form feed and carriage return.
bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Folds ASCII letters only, so the result does not change with the locale.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// Leaves `out` untouched on failure. A blank between sign and digits fails, as does a sign alone.
bool ParseInt(std::string_view s, int& out) {
    s = Trim(s);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return false;
    int64_t value = 0;
    for (char c : s) {
        if (!IsDigit(c)) return false;
        value = value * 10 + (c - '0');
        // The bound is one above INT_MAX because the sign is applied later: "-2147483648" must get
        // through here. Stopping at once also keeps the 64-bit sum from overflowing on long input,
        // while leading zeros cost nothing.
        if (value > int64_t(INT_MAX) + 1) return false;
    }
    if (negative) value = -value;
    // Sorts out the one value let through above: 2147483648 is refused, its negative is INT_MIN
    // and fits.
    if (value > INT_MAX || value < INT_MIN) return false;
    out = int(value);
    return true;
}

// Rounds a double that from_chars accepted into a float; values beyond the float range become
// infinities as IEEE rounding would make them.
float ToFloat(double d) {
    constexpr double kFloatOverflow = 3.4028235677973366e38; // FLT_MAX + half an ulp
    // Values between FLT_MAX and this bound still round down to FLT_MAX; the exact tie goes to
    // infinity, as round-half-to-even has it.
    if (std::fabs(d) >= kFloatOverflow)
        return std::copysign(std::numeric_limits<float>::infinity(), float(d));
    return float(d);
}

// Takes the sign off first and puts it back at the end, since from_chars does not accept a leading
// '+'. `out` is written only on success.
bool ParseFloat(std::string_view s, float& out) {
    s = Trim(s);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (EqualsNoCase(s, "NaN")) {
        out = std::numeric_limits<float>::quiet_NaN();
        return true;
    }
    if (EqualsNoCase(s, "Infinity")) {
        out = negative ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
        return true;
    }
    // Rebuild the number without grouping so that from_chars (locale-free) can read it; track the
    // decimal order of magnitude to settle values beyond even the double range.
    std::string clean;
    size_t i = 0, digits = 0;
    // The number equals 0.d... times ten to `order`, where d is the first nonzero digit: "120"
    // gives 3, "0.001" gives -2.
    long order = 0;
    bool seenNonZero = false;
    for (; i < s.size(); ++i) {
        char c = s[i];
        if (IsDigit(c)) {
            clean += c;
            ++digits;
            if (c != '0') seenNonZero = true;
            if (seenNonZero) ++order;
        } else if (c == ',' && digits > 0) {
            continue;
        } else {
            break;
        }
    }
    if (i < s.size() && s[i] == '.') {
        clean += '.';
        for (++i; i < s.size() && IsDigit(s[i]); ++i) {
            clean += s[i];
            ++digits;
            if (s[i] != '0')
                seenNonZero = true;
            else if (!seenNonZero)
                --order;
        }
    }
    // A lone "." or an empty text ends here, while ".5" and "5." go on.
    if (digits == 0) return false;
    long exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool expNegative = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) expNegative = s[i++] == '-';
        size_t expStart = i;
        for (; i < s.size() && IsDigit(s[i]); ++i)
            if (exponent < 100000) exponent = exponent * 10 + (s[i] - '0');
        if (i == expStart) return false;
        if (expNegative) exponent = -exponent;
        clean += 'e';
        clean += std::to_string(exponent);
    }
    // Whatever was not consumed makes the whole text invalid, such as the 'x' in "1.5x".
    if (i != s.size()) return false;

    double value = 0;
    auto [end, error] = std::from_chars(clean.data(), clean.data() + clean.size(), value);
    // On this error from_chars leaves `value` unset and does not say which way it went, so the
    // magnitude decides: "1e400" has 1 + 400 > 0 and becomes infinity, "1e-400" has 1 - 400 and
    // becomes 0.
    if (error == std::errc::result_out_of_range)
        value = order + exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    else if (error != std::errc() || end != clean.data() + clean.size())
        return false;
    out = ToFloat(negative ? -value : value);
    return true;
}

// Expects NaN or an infinity; a finite number would come out as "Infinity" too.
std::string NonFinite(float a) {
    if (std::isnan(a)) return "NaN";
    return a < 0 ? "-Infinity" : "Infinity";
}

std::string FloatText(float a) {
    if (!std::isfinite(a)) return NonFinite(a);
    char buffer[32];
    // Seven digits in the general form turn 10000000 into "1e+07", which the loop below changes to
    // "1E+07".
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, a, std::chars_format::general, 7);
    std::string out(buffer, end);
    for (char& c : out)
        if (c == 'e') c = 'E';
    return out;
}

std::string ThreeDecimals(float a) {
    if (!std::isfinite(a)) return NonFinite(a);
    // Room for the longest case: FLT_MAX has 39 digits before the point, plus sign, point and
    // three decimals.
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, a, std::chars_format::fixed, 3);
    return std::string(buffer, end);
}

int Trunc(float a) {
    if (std::isnan(a)) return 0;
    // The limit is written as 2^31 because INT_MAX has no exact float. Testing both ends first
    // matters, since converting an out-of-range float to int is undefined.
    if (a >= 2147483648.0f) return INT_MAX;
    if (a <= -2147483648.0f) return INT_MIN;
    return int(a);
}

std::string_view StripEnds(std::string_view s, std::string_view prefix) {
    // Strips both ends or neither. "(1, 2" stays whole, and its first piece "(1" then fails as a
    // number; so does a text with blanks outside the parentheses.
    if (s.size() >= prefix.size() + 1 && s.starts_with(prefix) && s.ends_with(')'))
        return s.substr(prefix.size(), s.size() - prefix.size() - 1);
    return s;
}

// Fills `components` from the comma-separated pieces of `s`: missing ones stay 0, extra ones are
// ignored, and a piece that is not a number throws.
template <class T, size_t N>
void ParsePieces(std::string_view whole, std::string_view s, T (&components)[N]) {
    size_t index = 0;
    // Stops after N pieces without looking at the rest, so "1,2,x" read as two components gives 1
    // and 2. An empty text still has one empty piece, which throws.
    while (index < N) {
        size_t comma = s.find(',');
        std::string_view piece = s.substr(0, comma);
        bool ok;
        if constexpr (std::is_same_v<T, int>)
            ok = ParseInt(piece, components[index]);
        else
            ok = ParseFloat(piece, components[index]);
        if (!ok)
            throw FormatError("'" + Echo(piece) + "' is not a number in '" + Echo(whole) + "'");
        ++index;
        if (comma == std::string_view::npos) break;
        s.remove_prefix(comma + 1);
    }
    // Callers pass uninitialised arrays, so this must set what the text left out: "1,2" read as
    // three gives 1, 2, 0.
    for (; index < N; ++index)
        components[index] = 0;
}

template <class T, size_t N> void ParseVector(std::string_view s, T (&components)[N]) {
    ParsePieces(s, StripEnds(s, "("), components);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string HexByte(float channel) {
    float scaled = channel * 255.0f;
    // Clamps before the conversion to int, so the table index stays within 0 to 255. A channel of
    // 0.5 scales to 127.5, rounds to 128 and gives "80".
    int byte = std::isnan(scaled) ? 0 : int(std::fmax(0.0f, std::fmin(255.0f, std::nearbyint(scaled))));
    static const char* digits = "0123456789ABCDEF";
    return {digits[byte >> 4], digits[byte & 15]};
}

} // namespace

// ---------------------------------------------------------------------------------- numbers
std::string TypeCast::Str(float a) { return FloatText(a); }
std::string TypeCast::Str(int a) { return std::to_string(a); }

int TypeCast::I(std::string_view s) {
    int value = 0;
    // A fraction is not cut off: "3.5" is no integer and gives 0.
    return ParseInt(s, value) ? value : 0;
}

float TypeCast::F(std::string_view s) {
    float value = 0;
    return ParseFloat(s, value) ? value : 0.0f;
}

int TypeCast::I(float a) { return Trunc(a); }

// ---------------------------------------------------------------------------------- vectors
std::string TypeCast::Str(Vec2 a) { return "(" + FloatText(a.x) + ", " + FloatText(a.y) + ")"; }
std::string TypeCast::Str(Int2 a) { return "(" + Str(a.x) + ", " + Str(a.y) + ")"; }
std::string TypeCast::Str(Vec3 a) {
    return "(" + FloatText(a.x) + ", " + FloatText(a.y) + ", " + FloatText(a.z) + ")";
}
std::string TypeCast::Str(Int3 a) {
    return "(" + Str(a.x) + ", " + Str(a.y) + ", " + Str(a.z) + ")";
}
std::string TypeCast::Str(Vec4 a) {
    return "(" + FloatText(a.x) + ", " + FloatText(a.y) + ", " + FloatText(a.z) + ", " + FloatText(a.w) + ")";
}

Int2 TypeCast::V2I(Vec2 a) { return {Trunc(a.x), Trunc(a.y)}; }
Int3 TypeCast::V3I(Vec2 a) { return {Trunc(a.x), Trunc(a.y), 0}; }
Int2 TypeCast::V2I(Vec3 a) { return {Trunc(a.x), Trunc(a.y)}; }
Int3 TypeCast::V3I(Vec3 a) { return {Trunc(a.x), Trunc(a.y), Trunc(a.z)}; }
Int2 TypeCast::V2I(Vec4 a) { return {Trunc(a.x), Trunc(a.y)}; }
Int3 TypeCast::V3I(Vec4 a) { return {Trunc(a.x), Trunc(a.y), Trunc(a.z)}; }

// ---------------------------------------------------------------------------------- colours
std::string TypeCast::Str(Color a) {
    // Three decimals lose precision: a channel of 1/3 reads back through Col as 0.333.
    return "RGBA(" + ThreeDecimals(a.r) + ", " + ThreeDecimals(a.g) + ", " + ThreeDecimals(a.b) + ", " +
           ThreeDecimals(a.a) + ")";
}

std::string TypeCast::HexStr(Color a, bool isA, bool isSharp) {
    std::string out = isSharp ? "#" : "";
    out += HexByte(a.r) + HexByte(a.g) + HexByte(a.b);
    if (isA) out += HexByte(a.a);
    return out;
}

// ---------------------------------------------------------------------------------- parsers
Vec2 TypeCast::V2(std::string_view s) {
    float c[2];
    ParseVector(s, c);
    return {c[0], c[1]};
}
Int2 TypeCast::V2I(std::string_view s) {
    int c[2];
    ParseVector(s, c);
    return {c[0], c[1]};
}
Vec3 TypeCast::V3(std::string_view s) {
    float c[3];
    ParseVector(s, c);
    return {c[0], c[1], c[2]};
}
Int3 TypeCast::V3I(std::string_view s) {
    int c[3];
    ParseVector(s, c);
    return {c[0], c[1], c[2]};
}
Vec4 TypeCast::V4(std::string_view s) {
    float c[4];
    ParseVector(s, c);
    return {c[0], c[1], c[2], c[3]};
}
Color TypeCast::Col(std::string_view s) {
    float c[4];
    ParsePieces(s, StripEnds(s, "RGBA("), c);
    // A missing alpha becomes 0 here, unlike in HexCol, where six digits mean opaque.
    return {c[0], c[1], c[2], c[3]};
}

Color TypeCast::HexCol(std::string_view s) {
    std::string_view digits = s;
    if (!digits.empty() && digits.front() == '#') digits.remove_prefix(1);
    // The even length makes digits[i + 1] below valid in every round.
    if (digits.size() != 6 && digits.size() != 8) return Color::clear;
    // Alpha starts at 1 and is overwritten only when there are eight digits.
    float channels[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < digits.size(); i += 2) {
        int high = HexDigit(digits[i]), low = HexDigit(digits[i + 1]);
        if (high < 0 || low < 0) return Color::clear;
        channels[i / 2] = float(high * 16 + low) / 255.0f;
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

} // namespace nb
