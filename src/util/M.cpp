/*
 * Scalar helpers without shared state, layered on a few primitives. Float results become ints
 * through ToInt, and the float wraps and ping-pongs rest on Rep. Integer products and sums that
 * may overflow are formed in uint32_t and converted back at the end. The degree functions scale by
 * DegRad or RadDeg around the radian calculation. Changing a primitive therefore changes its
 * callers too.
 */
#include "util/M.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

namespace nb {

namespace {
// Out-of-range float to int conversion is undefined behaviour in C++; saturate instead.
int ToInt(double d) {
    // NaN fails both range comparisons below, so it has to be caught before the cast.
    if (std::isnan(d)) return 0;
    if (d <= double(INT_MIN)) return INT_MIN;
    if (d >= double(INT_MAX)) return INT_MAX;
    return int(d);
}

// Negating in unsigned arithmetic gives INT_MIN its true magnitude, 2^31, where -v would overflow.
uint32_t Magnitude(int v) { return v < 0 ? 0u - uint32_t(v) : uint32_t(v); }

// Halfway values go to the even neighbour. Done in double, where x - floor(x) is exact for
// every float; adding 0.5 in single precision would round 0.49999997 up and misplace odd
// integers above 2^23.
double RoundHalfEven(double x) {
    double lo = std::floor(x);
    double frac = x - lo;
    if (frac < 0.5) return lo;
    if (frac > 0.5) return lo + 1;
    // The parity of lo decides a tie: 2.5 gives 2, 3.5 gives 4, and -2.5 has lo = -3 and gives -2.
    // Infinities and NaN also arrive here, since their frac is NaN, and come out unchanged.
    return std::fmod(lo, 2.0) == 0 ? lo : lo + 1;
}
} // namespace

float M::Ck(float f) { return f + 273.15f; }
// Evaluated left to right in float, so 100 gives 900 / 5 + 32 = 212; a parenthesised 9 / 5 would
// be integer division and give 1.
float M::Cf(float f) { return f * 9 / 5 + 32; }
float M::Kc(float f) { return f - 273.15f; }
float M::Kf(float f) { return (f - 273.15f) * 9 / 5 + 32; }
float M::Fc(float f) { return (f - 32) * 5 / 9; }
float M::Fk(float f) { return (f - 32) * 5 / 9 + 273.15f; }

// ---------------------------------------------------------------------- tests and distances
bool M::IsZero(float f, float d) { return std::fabs(f) <= d; }
bool M::Apx(float a, float b, float d) { return std::fabs(a - b) <= d; }
bool M::Apx(float a, float b) {
    // The comparison is strict, so the Epsilon * 8 floor is what lets 0 equal 0. For larger values
    // the tolerance scales: near 1000000 it is about 1.
    return std::fabs(b - a) < Max(0.000001f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8);
}
bool M::IsBet(float f, float a, float b) { return Min(a, b) <= f && f <= Max(a, b); }
float M::Abs(float f) { return std::fabs(f); }
float M::Dis(float a, float b) { return std::fabs(a - b); }
float M::Near(float f, float a, float b) { return std::fabs(f - a) < std::fabs(f - b) ? a : b; }
float M::Remap(float f, float a, float b, float a2, float b2) { return a2 + (f - a) / (b - a) * (b2 - a2); }
float M::Move(float a, float b, float d) {
    // Landing exactly on b when it is within reach prevents overshoot. A negative d never passes
    // this test and steps away from b.
    if (std::fabs(b - a) <= d) return b;
    return a + d * (b - a >= 0 ? 1.0f : -1.0f);
}
float M::PerlinNoise(float x, float y) { return ::nb::PerlinNoise(x, y); }

// -------------------------------------------------------------------- integer number theory
// Unsigned arithmetic gives the documented wrap-around without signed-overflow UB.
int M::Fibonacci(int n) {
    if (n < 2) return n;
    uint32_t prev = 0, cur = 1;
    for (int i = 2; i <= n; ++i) {
        uint32_t next = prev + cur;
        prev = cur;
        cur = next;
    }
    return int(cur);
}

// Euclid's algorithm on magnitudes: (12, 18) becomes (18, 12), (12, 6), (6, 0) and gives 6.
int M::GCD(int a, int b) {
    uint32_t x = Magnitude(a), y = Magnitude(b);
    while (y != 0) {
        uint32_t rest = x % y;
        x = y;
        y = rest;
    }
    return int(x);
}

// Divides before multiplying so that every LCM that fits in an int comes out right.
int M::LCM(int a, int b) {
    int g = GCD(a, b);
    // g is 0 only when both inputs are 0, and would be a zero divisor below. Otherwise the result
    // keeps the product's sign: LCM(-4, 6) is -12.
    if (g == 0) return 0;
    return int(uint32_t(a / g) * uint32_t(b));
}

int M::Factorial(int n) {
    uint32_t product = 1;
    // Once the wrapped product is 0 it stays 0, so the loop can stop. This happens at 34!, which
    // contains 32 factors of two, and bounds the work for a huge n.
    for (int i = 2; i <= n && product != 0; ++i)
        product *= uint32_t(i);
    return int(product);
}

float M::Permutation(int n, int k) { return float(Factorial(n)) / float(Factorial(n - k)); }
float M::Combination(int n, int k) {
    int divisor = int(uint32_t(Factorial(k)) * uint32_t(Factorial(n - k)));
    return float(Factorial(n)) / float(divisor);
}

// A divisor up to n/2 exists exactly when an odd one up to sqrt(n) or 2 does; stopping there
// is the same test, much faster.
bool M::IsPrime(int n) {
    if (n <= 1) return false;
    if (n % 2 == 0) return n == 2;
    // d is 64-bit because for n near INT_MAX it reaches 46341, whose square no longer fits in an
    // int.
    for (int64_t d = 3; d * d <= n; d += 2)
        if (n % d == 0) return false;
    return true;
}

int M::Prime(int n) {
    int count = 0;
    for (int candidate = 2;; ++candidate) {
        // The short circuit counts primes only. For n = 1, 2 raises count to 1 and 3 raises it to
        // 2, so 3 is returned.
        if (IsPrime(candidate) && ++count > n) return candidate;
    }
}

Vec2 M::QuadraticEquation(float a, float b, float c) {
    // A nearly zero a is treated as linear, which avoids dividing by 2 * a; the single root goes
    // in the first component.
    if (std::fabs(a) <= 0.001f) {
        if (std::fabs(b) <= 0.001f) return {NaN, NaN};
        return {-c / b, NaN};
    }
    float d = b * b - 4 * a * c;
    if (d < 0) return {NaN, NaN};
    float root = std::sqrt(d);
    return {(-b + root) / (2 * a), (-b - root) / (2 * a)};
}

// ------------------------------------------------------------- powers, roots, logarithms
float M::Pow(float b, float n) { return std::pow(b, n); }
float M::Pow10(float n) { return std::pow(10.0f, n); }
float M::Pow2(float n) { return std::pow(2.0f, n); }
float M::PowNeg1(float n) { return std::pow(-1.0f, n); }
float M::Exp(float n) { return std::exp(n); }
float M::Sqrt(float x) { return std::sqrt(x); }
// The power function gives NaN for a negative base with a fractional exponent, so the sign is
// taken out first and put back.
float M::Cbrt(float x) { return x < 0 ? -std::pow(-x, 0.33333334f) : std::pow(x, 0.33333334f); }
// The remainder keeps n's sign, so only a positive odd n takes the negative branch; a negative
// x with any other n gives what the power function gives (NaN).
float M::NthRoot(float x, float n) {
    if (x < 0 && std::fmod(n, 2.0f) == 1) return -std::pow(-x, 1 / n);
    return std::pow(x, 1 / n);
}

bool M::IsPow2(float v) {
    int i = ToInt(std::trunc(v));
    // A power of two has a single set bit, which i - 1 clears: 8 & 7 is 0, but 6 & 5 is 4. Testing
    // i > 0 first rejects zero and keeps i - 1 from overflowing at INT_MIN.
    return i > 0 && (i & (i - 1)) == 0;
}
int M::NxtPow2(float v) {
    int i = ToInt(std::trunc(v));
    // 2^30 is the largest power of two an int holds; beyond it the doubling below would overflow
    // before reaching i.
    if (i > (1 << 30)) return 0;
    int p = 1;
    while (p < i)
        p <<= 1;
    return p;
}
int M::CloPow2(float v) {
    int i = ToInt(std::trunc(v));
    if (i <= 1) return 1;
    if (i >= (1 << 30)) return 1 << 30;
    // prev and next bracket i and coincide when i is itself a power of two. For 6 they are 4 and
    // 8, a tie that goes to 4; 7 gives 8.
    int next = NxtPow2(v), prev = next == i ? next : next >> 1;
    return i - prev <= next - i ? prev : next;
}

float M::Log(float x, float b) { return float(std::log(double(x)) / std::log(double(b))); }
float M::Lb(float x) { return Log(x, 2); }
float M::Ln(float x) { return std::log(x); }
float M::Lg(float x) { return std::log10(x); }

// ------------------------------------------------------------------------------ wrapping
float M::Rep(float f, float n) {
    // Flooring the quotient makes negatives wrap upward: Rep(-1, 5) is -1 + 5 = 4. The clamp then
    // absorbs rounding that leaves r just outside the range.
    float r = f - n * std::floor(f / n);
    return n >= 0 ? Clamp(r, 0.0f, n) : Clamp(r, n, 0.0f);
}
float M::Rep(float f, float a, float b) { return a + Rep(f - a, b - a); }
// The same wrap as Rep, in integers so that it stays exact past 2^24; a zero n gives 0.
int M::RepIdx(int idx, int n) {
    // Every index wraps to 0 for n = -1, and returning early avoids INT_MIN % -1, which overflows.
    if (n == 0 || n == -1) return 0;
    int rest = idx % n;
    return rest != 0 && (rest < 0) != (n < 0) ? rest + n : rest;
}
float M::PingPong(float f, float n) {
    if (n < 0) return -PingPong(-f, -n);
    // A triangle wave: for f = 7, n = 5 the wrapped value is 7, its distance from n is 2, and the
    // result is 3.
    return n - std::fabs(Rep(f, 2 * n) - n);
}
float M::PingPong(float f, float a, float b) { return a + PingPong(f - a, b - a); }

// ------------------------------------------------------------------------------ rounding
float M::Round(float x) { return float(RoundHalfEven(x)); }
int M::RoundInt(float f) { return ToInt(RoundHalfEven(f)); }
float M::Floor(float x) { return std::floor(x); }
int M::FloorInt(float f) { return ToInt(std::floor(f)); }
float M::Ceil(float x) { return std::ceil(x); }
int M::CeilInt(float f) { return ToInt(std::ceil(f)); }
float M::Truncate(float x) { return std::trunc(x); }
int M::TruncateInt(float x) { return ToInt(std::trunc(x)); }
float M::Sgn(float x) { return x >= 0 ? std::ceil(x) : std::floor(x); }
int M::SgnInt(float x) { return ToInt(Sgn(x)); }
// Shifts the grid's origin to 0, rounds in units of b, then shifts back: x = 7, b = 5, c = 1 gives
// 1.2, then 1, then 6.
float M::BaseRound(float x, float b, float c) { return Round((x - c) / b) * b + c; }
float M::BaseFloor(float x, float b, float c) { return std::floor((x - c) / b) * b + c; }
float M::BaseCeil(float x, float b, float c) { return std::ceil((x - c) / b) * b + c; }

// ----------------------------------------------------------- minimum, maximum, clamping
int M::Min(int a, int b) { return a < b ? a : b; }
float M::Min(float a, float b) { return a < b ? a : b; }
int M::Max(int a, int b) { return a > b ? a : b; }
float M::Max(float a, float b) { return a > b ? a : b; }

namespace {
// better must be a strict comparison, so the first of equal values is kept. A NaN in first place
// stays, because no comparison with it succeeds; a later NaN is passed over.
template <typename T, typename Better> T Scan(std::span<const T> vals, Better better) {
    if (vals.empty()) return 0;
    T best = vals[0];
    for (T v : vals.subspan(1))
        if (better(v, best)) best = v;
    return best;
}
} // namespace

int M::Min(std::span<const int> vals) {
    return Scan(vals, [](int v, int b) { return v < b; });
}
float M::Min(std::span<const float> vals) {
    return Scan(vals, [](float v, float b) { return v < b; });
}
int M::Max(std::span<const int> arr) {
    return Scan(arr, [](int v, int b) { return v > b; });
}
float M::Max(std::span<const float> arr) {
    return Scan(arr, [](float v, float b) { return v > b; });
}

int M::Clamp(int f, int a, int b) { return f < a ? a : f > b ? b : f; }
// NaN fails both tests and passes through unchanged.
float M::Clamp(float f, float a, float b) { return f < a ? a : f > b ? b : f; }
float M::Clamp(float f) { return Clamp(f, -1.0f, 1.0f); }
float M::ClampN(float f, float n) { return Clamp(f, 0.0f, n); }
float M::Clamp01(float f) { return Clamp(f, 0.0f, 1.0f); }
int M::ClampIdx(int idx, int n) { return idx < 0 ? 0 : idx > n - 1 ? n - 1 : idx; }

// ------------------------------------------------------------ interpolation and easing
float M::Lerp(float a, float b, float t) {
    if (t < 0) return a;
    if (t > 1) return b;
    return a + (b - a) * t;
}
float M::UncLerp(float a, float b, float t) { return a + (b - a) * t; }

// The clamped forms answer in range even for an empty span a == b, where the plain
// quotient is 0 / 0.
float M::InvLerp(float a, float b, float t) {
    if (a < b) {
        if (t < a) return 0;
        if (t > b) return 1;
    } else {
        // Descending or empty span, so the tests are mirrored: InvLerp(10, 0, 12) is 0 and
        // InvLerp(10, 0, 7.5) is 0.25.
        if (t < b) return 1;
        if (t > a) return 0;
        if (a == b) return 0;
    }
    return (t - a) / (b - a);
}
float M::InvUncLerp(float a, float b, float t) { return (t - a) / (b - a); }
float M::SmoothStep(float a, float b, float t) {
    if (t < 0) return a;
    if (t > 1) return b;
    return UncSmoothStep(a, b, t);
}
float M::UncSmoothStep(float a, float b, float t) { return a + (b - a) * t * t * (3 - 2 * t); }
float M::SuperLerp(float a, float b, float a2, float b2, float t) {
    if (a2 == b2) return a;
    // Clamp needs its bounds in ascending order, so Min and Max let a2 .. b2 run downward too.
    return UncSuperLerp(a, b, a2, b2, Clamp(t, Min(a2, b2), Max(a2, b2)));
}
float M::UncSuperLerp(float a, float b, float a2, float b2, float t) {
    return a + (b - a) * (t - a2) / (b2 - a2);
}

float M::DegLerp(float t, std::span<const float> arr) {
    if (arr.empty()) return 0;
    if (t < 0) return arr.front();
    if (t > 1) return arr.back();
    // De Casteljau in place: each pass replaces element i by the blend of i and i + 1.
    constexpr size_t kInline = 32;
    float inlineBuf[kInline];
    std::vector<float> heapBuf;
    float* work = inlineBuf;
    if (arr.size() > kInline) {
        heapBuf.resize(arr.size());
        work = heapBuf.data();
    }
    std::copy(arr.begin(), arr.end(), work);
    // The values are control points, blended in the copy so the caller's stay intact. {0, 10, 0}
    // at t = 0.5 becomes {5, 5}, then 5.
    for (size_t len = arr.size(); len > 1; --len)
        for (size_t i = 0; i + 1 < len; ++i)
            work[i] += (work[i + 1] - work[i]) * t;
    return work[0];
}

float M::Sinerp(float a, float b, float t) { return a + (b - a) * std::sin(t * PI / 2); }
float M::SinLerp(float a, float b, float t) { return a + (b - a) * std::sin(t * PI); }
float M::Coserp(float a, float b, float t) { return a + (b - a) * (1 - std::cos(t * PI / 2)); }
float M::Berp(float a, float b, float t) {
    // Above 1 the power of 1 - t below would have a negative base and give NaN.
    t = Clamp01(t);
    float s = std::sin(PI * t * (0.2f + 2.5f * t * t * t));
    float w = (t + s * std::pow(1 - t, 2.2f)) * (1 + 1.2f * (1 - t));
    return a + (b - a) * w;
}
float M::Bounce(float a, float b, float t) {
    // The result starts and ends at a. The squared term runs from 1 to 4, giving six ever shorter
    // hops toward b, whose height 1 - t damps.
    return a + (b - a) * std::fabs((1 - t) * std::sin(2 * PI * (t + 1) * (t + 1)));
}

// ---------------------------------------------------------------------------- trigonometry
float M::Sin(float f) { return std::sin(f * DegRad); }
float M::Cos(float f) { return std::cos(f * DegRad); }
float M::Tan(float f) { return std::tan(f * DegRad); }
float M::Csc(float f) { return RadCsc(f * DegRad); }
float M::Sec(float f) { return RadSec(f * DegRad); }
float M::Cot(float f) { return RadCot(f * DegRad); }
float M::Asin(float f) { return std::asin(f) * RadDeg; }
float M::Acos(float f) { return std::acos(f) * RadDeg; }
float M::Atan(float f) { return std::atan(f) * RadDeg; }
float M::Acsc(float f) { return RadAcsc(f) * RadDeg; }
float M::Asec(float f) { return RadAsec(f) * RadDeg; }
float M::Acot(float f) { return RadAcot(f) * RadDeg; }
float M::Atan2(float y, float x) { return std::atan2(y, x) * RadDeg; }

float M::RadSin(float f) { return std::sin(f); }
float M::RadCos(float f) { return std::cos(f); }
float M::RadTan(float f) { return std::tan(f); }
float M::RadCsc(float f) { return 1 / std::sin(f); }
float M::RadSec(float f) { return 1 / std::cos(f); }
float M::RadCot(float f) { return 1 / std::tan(f); }
float M::RadAsin(float f) { return std::asin(f); }
float M::RadAcos(float f) { return std::acos(f); }
float M::RadAtan(float f) { return std::atan(f); }
float M::RadAcsc(float f) { return std::asin(1 / f); }
float M::RadAsec(float f) { return std::acos(1 / f); }
// Negative f gives a negative angle, so Acot(-1) is -45 degrees, not 135.
float M::RadAcot(float f) { return std::atan(1 / f); }
float M::RadAtan2(float y, float x) { return std::atan2(y, x); }

} // namespace nb
