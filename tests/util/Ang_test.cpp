/*
 * Checks angle arithmetic in degrees: shortest turns, wrapping in a chosen direction, arcs,
 * interpolation and headings. Results may leave the 0 to 360 range on purpose, as a value past 360
 * keeps a motion across zero continuous. Where a direction flag is passed, true means growing
 * angles and false means shrinking ones.
 */
#include "util/Ang.h"

#include <gtest/gtest.h>

namespace nb {
namespace {

TEST(Ang, DisIsTheShortestSignedTurn) {
    struct Case {
        float a, b, dis;
    };
    // Whole turns drop out, so -720 to 90 is 90. An exact half turn is positive both ways.
    const Case cases[] = {{350, 10, 20}, {10, 350, -20}, {0, 180, 180},
                          {180, 0, 180}, {-720, 90, 90}, {30, 30, 0}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Ang::Dis(c.a, c.b), c.dis) << c.a << " -> " << c.b;
}

TEST(Ang, DirectedWrap) {
    // The first angle is shifted by whole turns until it lies beyond the second in the asked
    // direction: 10 becomes 370 to lie above 350, but is already below it.
    EXPECT_EQ(Ang::Rep(10, 350, true), 370);
    EXPECT_EQ(Ang::Rep(10, 350, false), 10);
    EXPECT_EQ(Ang::Rep(-30, 0, true), 330);
    EXPECT_EQ(Ang::Rep(30, 0, false), -330);
    EXPECT_TRUE(Ang::IsNear(0, 90, true));
    EXPECT_FALSE(Ang::IsNear(0, 90, false)); // 270 the other way
    EXPECT_TRUE(Ang::IsNear(0, 270, false));
}

TEST(Ang, IsBetAcceptsOnlyTheShorterArc) {
    struct Case {
        float f, a, b;
        bool between;
    };
    const Case cases[] = {
        {45, 0, 90, true},    {135, 0, 90, false}, {-45, 0, 90, false}, {90, 0, 90, true},
        {0, 0, 90, true},     {45, 90, 0, true},   {0, 340, 20, true},  {350, 340, 20, true},
        {30, 340, 20, false}, {400, 0, 90, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Ang::IsBet(c.f, c.a, c.b), c.between) << c.f << " in " << c.a << ".." << c.b;
    EXPECT_TRUE(Ang::IsBet(45, 0, 90, true));
    EXPECT_FALSE(Ang::IsBet(200, 0, 90, true));
    EXPECT_TRUE(Ang::IsBet(10, 340, 20, true));
    EXPECT_TRUE(Ang::IsBet(45, 0, 90, false)); // the long way round counts as its complement
}

TEST(Ang, ClampTakesTheFarEndOfTheArcForAnyAngleOutsideIt) {
    struct Case {
        float f, a, b, clamped;
    };
    // Outside the arc the larger end wins, not the nearer one: 350 is 10 away from 0 yet gives 90.
    // The arc 340..20 is unrolled to 340..380, so 5 inside it becomes 365 and 90 outside it
    // becomes 380.
    const Case cases[] = {
        {45, 0, 90, 45},  {350, 0, 90, 90},  {300, 0, 90, 90},   {200, 0, 90, 90},    {100, 90, 0, 90},
        {-10, 90, 0, 90}, {5, 340, 20, 365}, {90, 340, 20, 380}, {250, 340, 20, 380}, {0, 0, 90, 0},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Ang::Clamp(c.f, c.a, c.b), c.clamped) << c.f;
}

TEST(Ang, LerpAndMoveAcrossZero) {
    EXPECT_FLOAT_EQ(Ang::Lerp(350, 10, 0.5f), 360);
    // Shrinking from 350 to 10 covers 340 degrees, and half of that leads to 180.
    EXPECT_FLOAT_EQ(Ang::Lerp(350, 10, 0.5f, false), 180);
    EXPECT_FLOAT_EQ(Ang::Lerp(350, 10, 0.5f, true), 360);
    // The fraction is capped at 1. Without the cap this would give 390.
    EXPECT_FLOAT_EQ(Ang::Lerp(350, 10, 2), 370);
    EXPECT_FLOAT_EQ(Ang::Lerp(10, 350, 0.25f), 5);
    EXPECT_FLOAT_EQ(Ang::Move(350, 10, 5), 355);
    // A step longer than the way left returns the target as given, 10 and not 370.
    EXPECT_FLOAT_EQ(Ang::Move(350, 10, 30), 10);
    EXPECT_FLOAT_EQ(Ang::Move(10, 350, 5), 5);
    EXPECT_FLOAT_EQ(Ang::Move(350, 10, 5, false), 345);
    EXPECT_FLOAT_EQ(Ang::Move(350, 10, 500, false), 10);
}

TEST(Ang, HeadingsAndDirections) {
    struct Case {
        float ang;
        bool isHeading;
        float result;
    };
    // A heading is 90 minus the angle, brought into one turn: 180 gives -90, hence 270.
    const Case cases[] = {{0, true, 90},    {90, true, 0},     {180, true, 270},
                          {-90, true, 180}, {-30, false, 330}, {725, false, 5}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Ang::HeadingOrReal(c.ang, c.isHeading), c.result) << c.ang;
    // Height is ignored: x does not change and z grows by 3, which is 90 degrees.
    EXPECT_FLOAT_EQ(Ang::LookDown({1, 5, 1}, {1, -3, 4}, false), 90);
    EXPECT_FLOAT_EQ(Ang::LookDown({1, 5, 1}, {1, -3, 4}, true), 0); // straight ahead
    EXPECT_FLOAT_EQ(Ang::LookForward({0, 0, 0}, {-1, 0, 9}, false), 180);
    Vec3 p = Ang::V3(2, 90);
    // The cosine of 90 degrees is not exactly zero in floats, so x needs a tolerance.
    EXPECT_NEAR(p.x, 0, 1e-6f);
    EXPECT_EQ(p.y, 0);
    EXPECT_FLOAT_EQ(p.z, 2);
}

} // namespace
} // namespace nb
