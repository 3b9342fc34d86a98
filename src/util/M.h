// M: scalar math. Named constants and unit conversions, tolerant comparisons, small number
// theory, powers, roots and logarithms, wrapping, rounding, clamping, interpolation and easing,
// trigonometry in degrees (plain names) and in radians (Rad names).
//
// Every member is a pure function: single-precision floats and 32-bit ints, integer products
// wrap on overflow. Bad arguments give the plain float results (not-a-number, infinities).
// Conversions of a float result to int saturate at the int range and turn not-a-number into 0.
// Closed float ranges include both ends; clamps test the lower bound first.
//
// Depends on: platform/values.h (Vec2, PerlinNoise).
#pragma once

#include <limits>
#include <span>

#include "platform/values.h"

namespace nb {

class M {
  public:
    static constexpr float PI = 3.1415927f;
    static constexpr float e = 2.7182817f;
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min(); // smallest positive float
    static constexpr float MaxVal = std::numeric_limits<float>::max();
    static constexpr float MinVal = std::numeric_limits<float>::lowest();
    static constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
    static constexpr float NegInf = -std::numeric_limits<float>::infinity();
    static constexpr float PosInf = std::numeric_limits<float>::infinity();
    static constexpr float GoldenRatio = 1.618034f;
    static constexpr float Sqrt2 = 1.4142135f, Sqrt3 = 1.7320508f, Sqrt5 = 2.236068f;
    static constexpr float Sqrt6 = 2.4494898f, Sqrt7 = 2.6457512f, Sqrt8 = 2.828427f;
    static constexpr float DegRad = 0.017453292f; // degrees -> radians
    static constexpr float RadDeg = 57.29578f;    // radians -> degrees
    static constexpr float KmMi = 0.6213712f;     // kilometres -> miles
    static constexpr float MiKm = 1.609344f;
    static constexpr float MFt = 3.28084f; // metres -> feet
    static constexpr float FtM = 0.3048f;
    static constexpr float CmIn = 0.39370078f; // centimetres -> inches
    static constexpr float InCm = 2.54f;
    static constexpr float KgLbs = 2.2046225f; // kilograms -> pounds
    static constexpr float LbsKg = 0.45359236f;
    static constexpr float LOz = 33.814022f; // litres -> fluid ounces
    static constexpr float OzL = 0.02957353f;

    // Temperatures: C Celsius, K Kelvin, F Fahrenheit; first letter from, second to.
    static float Ck(float f);
    static float Cf(float f);
    static float Kc(float f);
    static float Kf(float f);
    static float Fc(float f);
    static float Fk(float f);

    // ------------------------------------------------------------------ tests and distances
    static bool IsZero(float f, float d);         // |f| <= d
    static bool Apx(float a, float b, float d);   // |a - b| <= d
    static bool Apx(float a, float b);            // within a millionth of the larger, or 8 Epsilon
    static bool IsBet(float f, float a, float b); // f in [min(a,b), max(a,b)]
    static float Abs(float f);
    static float Dis(float a, float b);                                // |a - b|
    static float Near(float f, float a, float b);                      // the nearer of a and b; a tie gives b
    static float Remap(float f, float a, float b, float a2, float b2); // a..b onto a2..b2, not clamped
    static float Move(float a, float b, float d);                      // a step of at most d toward b
    static float PerlinNoise(float x, float y);                        // about [0, 1]

    // ---------------------------------------------------------- integer number theory
    static int Fibonacci(int n);            // 0, 1, 1, 2, 3, 5 ...; n itself for n < 2
    static int GCD(int a, int b);           // of the magnitudes; GCD(0, b) is |b|
    static int LCM(int a, int b);           // a * b / GCD(a, b); 0 when GCD is 0
    static int Factorial(int n);            // 1 for n <= 1; wraps beyond 12!
    static float Permutation(int n, int k); // n! / (n - k)!
    static float Combination(int n, int k); // n! / (k! (n - k)!), divisor in 32-bit ints
    static bool IsPrime(int n);
    static int Prime(int n);                                  // zero-based: Prime(0) is 2; n < 0 gives 2
    static Vec2 QuadraticEquation(float a, float b, float c); // real roots of ax^2 + bx + c, NaN where none

    // --------------------------------------------------------- powers, roots, logarithms
    static float Pow(float b, float n);
    static float Pow10(float n);
    static float Pow2(float n);
    static float PowNeg1(float n); // (-1)^n; NaN for a non-integral n
    static float Exp(float n);
    static float Sqrt(float x);
    static float Cbrt(float x);             // real cube root, negative for x < 0
    static float NthRoot(float x, float n); // x^(1/n); -((-x)^(1/n)) for x < 0 and odd n > 0
    static bool IsPow2(float v);            // of v truncated to int
    static int CloPow2(float v);            // nearest power of two, ties go down; 1 for v < 2
    static int NxtPow2(float v);            // smallest power of two >= v; 1 for v < 2, 0 above 2^30
    static float Log(float x, float b);     // computed in double
    static float Lb(float x);               // base 2
    static float Ln(float x);
    static float Lg(float x); // base 10

    // -------------------------------------------------------------------------- wrapping
    static float Rep(float f, float n);          // [0, n[ for n > 0, ]n, 0] for n < 0
    static float Rep(float f, float a, float b); // f wrapped into the range a .. b
    static int RepIdx(int idx, int n);           // [0, n - 1]: -1 becomes n - 1
    static float PingPong(float f, float n);     // 0 .. n and back, period 2n
    static float PingPong(float f, float a, float b);

    // -------------------------------------------------------------------------- rounding
    static float Round(float x); // nearest; halfway goes to the even neighbour
    static int RoundInt(float f);
    static float Floor(float x);
    static int FloorInt(float f);
    static float Ceil(float x);
    static int CeilInt(float f);
    static float Truncate(float x); // toward zero
    static int TruncateInt(float x);
    static float Sgn(float x); // away from zero: Sgn(0.2) is 1, Sgn(-2.5) is -3
    static int SgnInt(float x);
    static float BaseRound(float x, float b, float c); // to the grid of step b through c
    static float BaseFloor(float x, float b, float c);
    static float BaseCeil(float x, float b, float c);

    // ------------------------------------------------------- minimum, maximum, clamping
    static int Min(int a, int b);
    static float Min(float a, float b);
    static int Max(int a, int b);
    static float Max(float a, float b);
    static int Min(std::span<const int> vals); // 0 when empty
    static float Min(std::span<const float> vals);
    static int Max(std::span<const int> arr);
    static float Max(std::span<const float> arr);
    static int Clamp(int f, int a, int b); // [a, b], a tested first
    static float Clamp(float f, float a, float b);
    static float Clamp(float f);           // [-1, 1]
    static float ClampN(float f, float n); // [0, n]
    static float Clamp01(float f);         // [0, 1]
    static int ClampIdx(int idx, int n);   // [0, n - 1]

    // -------------------------------------------------------- interpolation and easing
    static float Lerp(float a, float b, float t); // t clamped to [0, 1]
    static float UncLerp(float a, float b, float t);
    static float InvLerp(float a, float b, float t); // fraction of t between a and b, [0, 1]
    static float InvUncLerp(float a, float b, float t);
    static float SmoothStep(float a, float b, float t); // t clamped to [0, 1]
    static float UncSmoothStep(float a, float b, float t);
    static float SuperLerp(float a, float b, float a2, float b2, float t); // a2 .. b2 onto a .. b, clamped
    static float UncSuperLerp(float a, float b, float a2, float b2, float t);
    static float DegLerp(float t, std::span<const float> arr); // Bezier over the values; 0 when empty
    static float Sinerp(float a, float b, float t);            // eases out
    static float SinLerp(float a, float b, float t);           // a to b and back over t 0 .. 1
    static float Coserp(float a, float b, float t);            // eases in
    static float Berp(float a, float b, float t);              // overshoots b, then settles; t in [0, 1]
    static float Bounce(float a, float b, float t);

    // ----------------------------------------------------------- trigonometry, degrees
    static float Sin(float f);
    static float Cos(float f);
    static float Tan(float f);
    static float Csc(float f);
    static float Sec(float f);
    static float Cot(float f);
    static float Asin(float f);
    static float Acos(float f);
    static float Atan(float f);
    static float Acsc(float f);
    static float Asec(float f);
    static float Acot(float f);
    static float Atan2(float y, float x); // [-180, 180]

    // ----------------------------------------------------------- trigonometry, radians
    static float RadSin(float f);
    static float RadCos(float f);
    static float RadTan(float f);
    static float RadCsc(float f);
    static float RadSec(float f);
    static float RadCot(float f);
    static float RadAsin(float f);
    static float RadAcos(float f);
    static float RadAtan(float f);
    static float RadAcsc(float f);
    static float RadAsec(float f);
    static float RadAcot(float f);
    static float RadAtan2(float y, float x); // [-PI, PI]
};

} // namespace nb
