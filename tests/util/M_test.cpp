/*
 * Pins the scalar maths helpers by value: rounding, wrapping, clamping, interpolation, number
 * theory, roots, logarithms and trigonometry. Most of the work is at the edges, where helpers that
 * look alike differ: ties, negative or zero ranges, NaN, and values past what an int or a float
 * can hold. Exact comparison is used where the result must be exact, and a float tolerance where
 * rounding may creep in. The tests share no state.
 */
#include "util/M.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

namespace nb {
namespace {

TEST(M, RoundSendsHalfwayValuesToTheEvenNeighbour) {
    struct Case {
        float x, rounded;
    };
    const Case cases[] = {
        {0.5f, 0},
        {1.5f, 2},
        {2.5f, 2},
        {3.5f, 4},
        {-2.5f, -2},
        {-3.5f, -4},
        {2.4f, 2},
        {-2.6f, -3},
        {-0.5f, 0},
        {2.5000002f, 3},
        // Just below a half, and odd integers past 2^23, where adding 0.5 in floats misrounds.
        {0.49999997f, 0},
        {-0.49999997f, 0},
        {8388609.0f, 8388609.0f},
        {-8388609.0f, -8388609.0f},
    };
    // RoundInt is held to the same table, so the float and int forms cannot drift apart.
    for (const Case& c : cases) {
        EXPECT_EQ(M::Round(c.x), c.rounded) << c.x;
        EXPECT_EQ(M::RoundInt(c.x), int(c.rounded)) << c.x;
    }
}

// In C++ a plain cast of a float outside the int range, or of NaN, is undefined, so the helpers
// must settle these cases before they convert.
TEST(M, FloatToIntConversionsSaturateAndMapNaNToZero) {
    EXPECT_EQ(M::RoundInt(1e10f), INT_MAX);
    EXPECT_EQ(M::FloorInt(-1e10f), INT_MIN);
    EXPECT_EQ(M::CeilInt(M::NaN), 0);
    EXPECT_EQ(M::TruncateInt(M::PosInf), INT_MAX);
}

// Sgn gives more than a sign: it rounds away from zero, so 1.9 becomes 2 and -2.5 becomes -3,
// while Truncate gives 1 and -2.
TEST(M, TruncateGoesTowardZeroAndSgnAwayFromIt) {
    struct Case {
        float x, truncated, sgn;
    };
    const Case cases[] = {{0.2f, 0, 1}, {-0.2f, 0, -1},  {-0.7f, 0, -1},
                          {1.9f, 1, 2}, {-2.5f, -2, -3}, {0, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(M::Truncate(c.x), c.truncated) << c.x;
        EXPECT_EQ(M::TruncateInt(c.x), int(c.truncated)) << c.x;
        EXPECT_EQ(M::Sgn(c.x), c.sgn) << c.x;
        EXPECT_EQ(M::SgnInt(c.x), int(c.sgn)) << c.x;
    }
    EXPECT_EQ(M::FloorInt(-0.5f), -1);
    EXPECT_EQ(M::CeilInt(-0.5f), 0);
}

TEST(M, BaseRoundingSnapsToAGridThroughAnOffset) {
    // The arguments are value, step and offset. The offset is taken off, the quotient rounded and
    // the grid rebuilt: for 8, 5, 1 that is 7 / 5 = 1.4, then 1, then 1 * 5 + 1 = 6.
    EXPECT_EQ(M::BaseRound(7, 5, 0), 5);
    EXPECT_EQ(M::BaseRound(8, 5, 1), 6);      // grid 1, 6, 11
    EXPECT_EQ(M::BaseRound(12.5f, 5, 0), 10); // 2.5 goes to the even 2
    EXPECT_EQ(M::BaseFloor(9, 5, 1), 6);
    EXPECT_EQ(M::BaseCeil(7, 5, 1), 11);
}

TEST(M, WrappingKeepsValuesInsideTheirRange) {
    EXPECT_EQ(M::Rep(-1, 5), 4);
    // With two bounds the range is [2, 5[ of length 3: 7 lies 5 above the start, 5 mod 3 is 2, and
    // 2 + 2 = 4.
    EXPECT_EQ(M::Rep(7, 2, 5), 4);
    EXPECT_EQ(M::Rep(12, 5), 2);
    EXPECT_EQ(M::Rep(3, -5), -2); // ]n, 0] for a negative n
    EXPECT_TRUE(std::isnan(M::Rep(3, 0)));
    EXPECT_EQ(M::RepIdx(-1, 5), 4);
    EXPECT_EQ(M::RepIdx(5, 5), 0);
    EXPECT_EQ(M::RepIdx(-6, 5), 4);
    EXPECT_EQ(M::RepIdx(3, -5), -2);      // like Rep: ]n, 0] for a negative n
    // 16777217 is 2^24 + 1, which a float would round to 2^24 and so give remainder 1.
    EXPECT_EQ(M::RepIdx(16777217, 3), 2); // past float precision
    // INT_MIN % -1 overflows and x % 0 is undefined in C++, so both need their own answer; Rep can
    // give NaN for a zero length, but an int cannot.
    EXPECT_EQ(M::RepIdx(INT_MIN, -1), 0);
    EXPECT_EQ(M::RepIdx(4, 0), 0);
    struct Case {
        float f, pingPong;
    };
    // The wave rises over 2 and falls over 2, a period of 4: 3 is one step down from the peak, and
    // -1 mirrors to 1.
    for (Case c : {Case{3, 1}, Case{4, 0}, Case{5, 1}, Case{1, 1}, Case{-1, 1}})
        EXPECT_EQ(M::PingPong(c.f, 2), c.pingPong) << c.f;
    EXPECT_EQ(M::PingPong(-3, -2), -1);
    // 13 is 3 above the lower bound; over a length of 2 that folds back to 1, giving 10 + 1.
    EXPECT_EQ(M::PingPong(13, 10, 12), 11);
}

TEST(M, ClampsTestTheLowerBoundFirst) {
    // Testing the upper bound first would give 1 here, so the order of the two tests is part of
    // the contract.
    EXPECT_EQ(M::Clamp(2, 3, 1), 3); // inverted bounds: below a gives a
    EXPECT_EQ(M::Clamp(2.0f, 3.0f, 1.0f), 3.0f);
    EXPECT_EQ(M::Clamp(-2.0f), -1.0f);
    // ClampN lets n itself through, whereas ClampIdx stops at n - 1 so that the result can index
    // an array of n.
    EXPECT_EQ(M::ClampN(7, 5), 5);
    EXPECT_EQ(M::ClampN(-1, 5), 0);
    EXPECT_EQ(M::Clamp01(0.25f), 0.25f);
    EXPECT_EQ(M::ClampIdx(7, 3), 2);
    EXPECT_EQ(M::ClampIdx(-2, 3), 0);
    EXPECT_EQ(M::ClampIdx(1, 3), 1);
}

TEST(M, MinAndMaxOfArraysScanFromTheFirstAndGiveZeroWhenEmpty) {
    EXPECT_EQ(M::Min(std::vector<int>{}), 0);
    EXPECT_EQ(M::Max(std::vector<float>{}), 0.0f);
    EXPECT_EQ(M::Min(std::vector<int>{4, -2, 7}), -2);
    // A scan that started from 0 instead of the first element would answer 0 for these negative
    // values.
    EXPECT_EQ(M::Max(std::vector<int>{-4, -2, -7}), -2);
    EXPECT_EQ(M::Min(std::vector<float>{4.5f, 1.5f}), 1.5f);
    EXPECT_EQ(M::Max(std::vector<float>{-4.5f, -1.5f}), -1.5f);
}

TEST(M, TestsAndSteps) {
    EXPECT_EQ(M::Near(5, 4, 6), 6); // a tie gives b
    EXPECT_EQ(M::Near(4.5f, 4, 6), 4);
    // The bounds may come in either order and count as inside.
    EXPECT_TRUE(M::IsBet(3, 5, 3));
    EXPECT_FALSE(M::IsBet(6, 5, 3));
    EXPECT_EQ(M::Move(0, 10, 3), 3);
    // A step never passes its target: 9 + 3 is cut to 10.
    EXPECT_EQ(M::Move(9, 10, 3), 10);
    EXPECT_EQ(M::Move(0, -10, 3), -3);
    // The default tolerance grows with the values: a gap of about 5e-7 passes beside 1, while 1e-7
    // fails beside 0. The three-argument form takes the tolerance as given.
    EXPECT_TRUE(M::Apx(1, 1.0000005f));
    EXPECT_FALSE(M::Apx(0, 0.0000001f));
    EXPECT_TRUE(M::Apx(0, 0));
    EXPECT_TRUE(M::Apx(1, 1.2f, 0.25f));
    EXPECT_TRUE(M::IsZero(-0.1f, 0.1f));
    EXPECT_EQ(M::Remap(5, 0, 10, 100, 200), 150);
    EXPECT_FLOAT_EQ(M::Cf(100), 212);
    EXPECT_FLOAT_EQ(M::Fk(32), 273.15f);
    EXPECT_FLOAT_EQ(M::Kc(M::Ck(21)), 21);
}

TEST(M, Interpolation) {
    EXPECT_EQ(M::Lerp(0, 10, 1.5f), 10);
    EXPECT_EQ(M::Lerp(0, 10, -1), 0);
    EXPECT_EQ(M::UncLerp(0, 10, 1.5f), 15);
    // With a reversed range the fraction is (12 - 10) / (0 - 10) = -0.2, clamped to 0; for 2.5 it
    // is -7.5 / -10 = 0.75.
    EXPECT_EQ(M::InvLerp(10, 0, 12), 0);
    EXPECT_EQ(M::InvLerp(10, 0, -1), 1);
    EXPECT_EQ(M::InvLerp(10, 0, 2.5f), 0.75f);
    EXPECT_EQ(M::InvLerp(0, 10, 12), 1);
    EXPECT_EQ(M::SmoothStep(0, 10, 0.5f), 5);
    EXPECT_EQ(M::SmoothStep(0, 10, 2), 10);
    EXPECT_EQ(M::SuperLerp(0, 100, 20, 10, 25), 0); // t clamped to 20, the start of the range
    EXPECT_EQ(M::SuperLerp(0, 100, 10, 20, 15), 50);
    // Unclamped, (30 - 10) / (20 - 10) = 2, twice the way from 0 to 100.
    EXPECT_EQ(M::UncSuperLerp(0, 100, 10, 20, 30), 200);
}

TEST(M, ClampedInterpolationStaysFiniteForAnEmptyRange) {
    // An empty range means 0 / 0. The clamped forms must answer with the start, while the
    // unclamped one lets the NaN out.
    EXPECT_EQ(M::InvLerp(3, 3, 3), 0);
    EXPECT_EQ(M::SuperLerp(0, 100, 5, 5, 5), 0);
    EXPECT_TRUE(std::isnan(M::InvUncLerp(3, 3, 3)));
}

TEST(M, DegLerpIsABezierOverTheValues) {
    const std::vector<float> hump{0, 10, 0};
    // The weights at one half are 1/4, 1/2 and 1/4, so the curve reaches only 5 and does not pass
    // through the inner value 10.
    EXPECT_EQ(M::DegLerp(0.5f, hump), 5);
    EXPECT_EQ(M::DegLerp(0.5f, std::vector<float>{4}), 4);
    EXPECT_EQ(M::DegLerp(0.5f, std::vector<float>{}), 0);
    EXPECT_EQ(M::DegLerp(-1, std::vector<float>{1, 2, 3}), 1);
    EXPECT_EQ(M::DegLerp(2, std::vector<float>{1, 2, 3}), 3);
    EXPECT_FLOAT_EQ(M::DegLerp(0.25f, std::vector<float>{0, 0, 0, 64}), 1); // 64 t^3
    // The weights add up to 1, so equal values must come back unchanged. At degree 99 the middle
    // binomials are near 5e28, too large for a 64-bit integer.
    std::vector<float> many(100, 2.0f);
    EXPECT_FLOAT_EQ(M::DegLerp(0.3f, many), 2);
}

TEST(M, EasingEndPoints) {
    EXPECT_FLOAT_EQ(M::Coserp(3, 7, 0), 3);
    EXPECT_FLOAT_EQ(M::Coserp(3, 7, 1), 7);
    EXPECT_FLOAT_EQ(M::Sinerp(3, 7, 1), 7);
    // SinLerp goes out and back: it reaches the second value halfway and is at the first again at
    // 1.
    EXPECT_NEAR(M::SinLerp(3, 7, 1), 3, 1e-5f);
    EXPECT_FLOAT_EQ(M::SinLerp(3, 7, 0.5f), 7);
    EXPECT_EQ(M::Berp(0, 1, 0), 0);
    EXPECT_EQ(M::Berp(0, 1, 1), 1);
    EXPECT_GT(M::Berp(0, 1, 0.6f), 1); // overshoots on the way
    EXPECT_EQ(M::Bounce(0, 1, 1), 0);
}

TEST(M, NumberTheory) {
    EXPECT_EQ(M::Fibonacci(0), 0);
    EXPECT_EQ(M::Fibonacci(2), 1);
    EXPECT_EQ(M::Fibonacci(10), 55);
    // A negative index comes back unchanged.
    EXPECT_EQ(M::Fibonacci(-3), -3);
    // The index counts from zero, so 999 asks for the thousandth prime; a negative index gives the
    // first.
    EXPECT_EQ(M::Prime(0), 2);
    EXPECT_EQ(M::Prime(1), 3);
    EXPECT_EQ(M::Prime(4), 11);
    EXPECT_EQ(M::Prime(-3), 2);
    EXPECT_EQ(M::Prime(999), 7919);
    EXPECT_FALSE(M::IsPrime(1));
    EXPECT_TRUE(M::IsPrime(2));
    EXPECT_TRUE(M::IsPrime(3));
    EXPECT_FALSE(M::IsPrime(9));
    EXPECT_FALSE(M::IsPrime(49));
    // This is the largest int. A trial loop testing d * d <= n in int would overflow at d = 46341.
    EXPECT_TRUE(M::IsPrime(2147483647));
    EXPECT_FALSE(M::IsPrime(46337 * 46337)); // a prime's square: its only divisor is the last one tried
    for (int n = -3; n < 3000; ++n) {        // the plain rule: no divisor among 2 .. n / 2
        bool prime = n > 1;
        for (int d = 2; prime && d <= n / 2; ++d)
            prime = n % d != 0;
        ASSERT_EQ(M::IsPrime(n), prime) << n;
    }
    EXPECT_EQ(M::Factorial(0), 1);
    EXPECT_EQ(M::Factorial(12), 479001600);
    EXPECT_EQ(M::Factorial(13), int(6227020800LL % 4294967296LL)); // wraps
    EXPECT_EQ(M::Permutation(5, 2), 20);
    EXPECT_EQ(M::Combination(5, 2), 10);
    // Zero leaves the other number as the divisor, and the result carries no sign even for a
    // negative input.
    EXPECT_EQ(M::GCD(0, 7), 7);
    EXPECT_EQ(M::GCD(0, 0), 0);
    EXPECT_EQ(M::GCD(12, 18), 6);
    EXPECT_EQ(M::GCD(-12, 18), 6);
    EXPECT_EQ(M::LCM(4, 6), 12);
    // The divisor is 0 here, so LCM must not divide by it.
    EXPECT_EQ(M::LCM(0, 0), 0);
    EXPECT_EQ(M::LCM(65536, 65536), 65536); // the product alone would wrap to 0
}

TEST(M, QuadraticEquation) {
    struct Case {
        float a, b, c, x1, x2;
    };
    // With a = 0 the equation is linear, and 2x + 4 = 0 has the single root -2. Two real roots
    // come larger first, and a negative discriminant gives NaN twice.
    const Case cases[] = {
        {0, 0, 1, M::NaN, M::NaN}, {0, 2, 4, -2, M::NaN}, {1, 0, -4, 2, -2},
        {1, 0, 4, M::NaN, M::NaN}, {1, -3, 2, 2, 1},
    };
    for (const Case& c : cases) {
        Vec2 r = M::QuadraticEquation(c.a, c.b, c.c);
        // NaN never equals itself, so it needs its own test.
        if (std::isnan(c.x1))
            EXPECT_TRUE(std::isnan(r.x));
        else
            EXPECT_FLOAT_EQ(r.x, c.x1);
        if (std::isnan(c.x2))
            EXPECT_TRUE(std::isnan(r.y));
        else
            EXPECT_FLOAT_EQ(r.y, c.x2);
    }
}

TEST(M, PowersRootsAndLogs) {
    EXPECT_FLOAT_EQ(M::Cbrt(-8), -2);
    EXPECT_FLOAT_EQ(M::Cbrt(27), 3);
    EXPECT_FLOAT_EQ(M::NthRoot(-8, 3), -2);
    EXPECT_TRUE(std::isnan(M::NthRoot(-8, -3))); // the remainder of -3 by 2 is -1, not 1
    // An even root of a negative number is not real, unlike the odd root of -8 above.
    EXPECT_TRUE(std::isnan(M::NthRoot(-16, 4)));
    EXPECT_FLOAT_EQ(M::NthRoot(16, 4), 2);
    EXPECT_EQ(M::PowNeg1(3), -1);
    EXPECT_TRUE(std::isnan(M::PowNeg1(0.5f)));
    EXPECT_EQ(M::Pow10(3), 1000);
    EXPECT_EQ(M::Pow2(10), 1024);
    EXPECT_FLOAT_EQ(M::Log(8, 2), 3);
    EXPECT_FLOAT_EQ(M::Lb(1024), 10);
    EXPECT_FLOAT_EQ(M::Lg(1000), 3);

    struct Case {
        float v;
        bool isPow2;
        int closest, next;
    };
    // A fraction is dropped first: 3.9 counts as 3, which is as near to 2 as to 4, and a tie goes
    // down. In the last row the next power would be 2^31, which an int cannot hold, so the answer
    // is 0.
    const Case cases[] = {{-5, false, 1, 1},   {0, false, 1, 1}, {1, true, 1, 1},
                          {3.9f, false, 2, 4}, {4, true, 4, 4},  {5, false, 4, 8},
                          {7, false, 8, 8},    {6, false, 4, 8}, {1.5e9f, false, 1 << 30, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(M::IsPow2(c.v), c.isPow2) << c.v;
        EXPECT_EQ(M::CloPow2(c.v), c.closest) << c.v;
        EXPECT_EQ(M::NxtPow2(c.v), c.next) << c.v;
    }
}

TEST(M, TrigonometryInDegreesAndRadians) {
    EXPECT_FLOAT_EQ(M::Sin(90), 1);
    EXPECT_NEAR(M::Cos(90), 0, 1e-6f);
    EXPECT_FLOAT_EQ(M::Atan2(1, 0), 90);
    // Both signs count: the plain quotient -1 / -1 would give 45, in the opposite quadrant.
    EXPECT_FLOAT_EQ(M::Atan2(-1, -1), -135);
    EXPECT_FLOAT_EQ(M::RadAtan2(1, 0), M::PI / 2);
    EXPECT_FLOAT_EQ(M::Asin(0.5f), 30);
    // The inverse of a reciprocal function goes through the reciprocal: asin(1 / 2) is 30 degrees.
    EXPECT_FLOAT_EQ(M::Acsc(2), 30);
    EXPECT_FLOAT_EQ(M::Asec(2), 60);
    EXPECT_FLOAT_EQ(M::Acot(1), 45);
    EXPECT_FLOAT_EQ(M::Csc(30), 2);
    EXPECT_FLOAT_EQ(M::Cot(45), 1);
    EXPECT_FALSE(std::isfinite(M::RadCsc(0)));
}

} // namespace
} // namespace nb
