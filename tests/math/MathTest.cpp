/*
 * Pins the engine's interpolation, rounding, vector comparison and rotation helpers to values
 * worked out by hand, mostly at the edges where implementations tend to differ.
 */
#include <gtest/gtest.h>

#include "engine/math/Math.h"

using namespace engine;

TEST(Math, LerpClampsT) {
    struct Case {
        float a, b, t, want;
    } cases[] = {
        {0, 10, 0.5f, 5}, {0, 10, -1, 0}, {0, 10, 2, 10}, {10, 0, 0.25f, 7.5f}, {3, 3, 0.7f, 3},
    };
    for (auto c : cases) EXPECT_FLOAT_EQ(Lerp(c.a, c.b, c.t), c.want) << c.a << " " << c.b << " " << c.t;
    // The vector overload must clamp as well: t = 5 gives the end point, not {10, 20, 30}.
    EXPECT_TRUE(ApproxEqual(Lerp(Vec3{0, 0, 0}, Vec3{2, 4, 6}, 5.0f), Vec3{2, 4, 6}));
}

TEST(Math, MoveTowardsLandsExactly) {
    EXPECT_EQ(MoveTowards(0.0f, 1.0f, 0.3f), 0.3f);
    float v = 0;
    int steps = 0;
    // Goes 0.3, 0.6, 0.9 and then 1.0, the last step cut to what is left. The cap of 100 ends the
    // loop if the target is never hit exactly.
    while (v != 1.0f && steps < 100) {
        v = MoveTowards(v, 1.0f, 0.3f);
        ++steps;
    }
    EXPECT_EQ(v, 1.0f);  // exact, not 1.2 or 0.99999
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(MoveTowards(5.0f, -5.0f, 20.0f), -5.0f);
    EXPECT_EQ(MoveTowards(Vec3{0, 0, 0}, Vec3{0, 0, 10}, 3), (Vec3{0, 0, 3}));
    EXPECT_EQ(MoveTowards(Vec3{0, 0, 9}, Vec3{0, 0, 10}, 3), (Vec3{0, 0, 10}));
}

// Ties go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4; rounding halves away from zero
// would fail on 0.5 and 2.5.
TEST(Math, RoundHalfToEven) {
    struct Case {
        float v;
        int want;
    } cases[] = {
        {0.5f, 0},   {1.5f, 2},   {2.5f, 2},    {3.5f, 4},    {-0.5f, 0},
        {-1.5f, -2}, {-2.5f, -2}, {2.4999f, 2}, {2.5001f, 3},
    };
    for (auto c : cases) EXPECT_EQ(RoundToInt(c.v), c.want) << c.v;
}

// Differences of about 0.000005 and 0.00002 bracket the tolerance from both sides.
TEST(Math, VectorEqualityBelowTolerance) {
    EXPECT_TRUE(ApproxEqual(Vec3{1, 2, 3}, Vec3{1, 2, 3.000005f}));
    EXPECT_FALSE(ApproxEqual(Vec3{1, 2, 3}, Vec3{1, 2, 3.00002f}));
}

TEST(Math, EulerAppliesZThenXThenY) {
    // Yaw 90: forward turns to +x (left-handed, y up).
    EXPECT_TRUE(ApproxEqual(Rotate(Euler(0, 90, 0), vec3::forward), vec3::right));
    // Pitch 90: forward turns down.
    EXPECT_TRUE(ApproxEqual(Rotate(Euler(90, 0, 0), vec3::forward), vec3::down));
    // Roll 90: up turns to -x.
    EXPECT_TRUE(ApproxEqual(Rotate(Euler(0, 0, 90), vec3::up), vec3::left));
    // Order: z first, then x, then y, i.e. q = y * x * z.
    Quat q = Euler(30, 40, 50);
    // The rightmost factor acts on a vector first.
    Quat manual = AngleAxis(40, vec3::up) * AngleAxis(30, vec3::right) * AngleAxis(50, vec3::forward);
    EXPECT_LT(Angle(q, manual), 0.01f);
    Vec3 back = EulerAngles(q);
    EXPECT_NEAR(back.x, 30, 1e-3);
    EXPECT_NEAR(back.y, 40, 1e-3);
    EXPECT_NEAR(back.z, 50, 1e-3);
    // Angles read back in the range 0 to 360, so -10 returns as 350.
    Vec3 neg = EulerAngles(Euler(-10, -20, 0));
    EXPECT_NEAR(neg.x, 350, 1e-3);
    EXPECT_NEAR(neg.y, 340, 1e-3);
}

TEST(Math, LookRotationPointsForwardAlongDirection) {
    // {0, 1, 0} is parallel to the up vector and the last one nearly opposite to it, where up
    // alone cannot settle the roll.
    Vec3 dirs[] = {{1, 0, 0}, {0, 0, -1}, {1, 1, 1}, {0, 1, 0}, {0, -1, 0.001f}};
    for (Vec3 d : dirs) {
        Quat q = LookRotation(d, vec3::up);
        EXPECT_TRUE(ApproxEqual(Rotate(q, vec3::forward), Normalized(d))) << ToString(d);
    }
    EXPECT_EQ(LookRotation(Vec3{0, 0, 0}), kIdentity);
    Quat q = LookRotation(Vec3{1, 0, 0}, Vec3{0, 1, 0});
    EXPECT_TRUE(ApproxEqual(Rotate(q, vec3::up), vec3::up));
}

TEST(Math, SlerpTakesShortArcAndClamps) {
    // The two are 20 degrees apart through 0; averaging the raw angles would give 180.
    Quat a = Euler(0, 10, 0), b = Euler(0, 350, 0);
    Quat mid = Slerp(a, b, 0.5f);
    EXPECT_LT(Angle(mid, kIdentity), 0.01f);  // through 0, not 180
    EXPECT_LT(Angle(Slerp(a, b, 3.0f), b), 0.01f);
    EXPECT_LT(Angle(Slerp(a, b, -1.0f), a), 0.01f);
}
