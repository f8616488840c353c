/*
 * Checks rotations, interpolation and random draws against values that can be worked out by hand.
 * Rotations are compared by the angle between them or by where they send a vector, and random
 * ranges by drawing often enough that both ends and all integer values turn up.
 */
#include "engine/Math.h"

#include <gtest/gtest.h>

#include "engine/Random.h"

namespace sd {
namespace {

void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(MathTest, EulerRotatesByZThenXThenY) {
    // z 90 takes x to y; x 90 then takes y to z; y 90 then takes z to x (left-handed y up).
    expectNear(Quat::euler(0, 0, 90) * Vec3{1, 0, 0}, {0, 1, 0});
    expectNear(Quat::euler(90, 0, 0) * Vec3{0, 1, 0}, {0, 0, 1});
    expectNear(Quat::euler(0, 90, 0) * Vec3{0, 0, 1}, {1, 0, 0});
    // All three turns in a row: z takes x to y, x takes that to z, and y takes it back to x.
    expectNear(Quat::euler(90, 90, 90) * Vec3{1, 0, 0}, {1, 0, 0});
}

TEST(MathTest, EulerAnglesRoundTrip) {
    for (Vec3 e : {Vec3{16.659f, 215.0f, 359.004f}, Vec3{10, 20, 30}, Vec3{300, 45, 5}}) {
        Quat q = Quat::euler(e);
        // Compares rotations, not angles, since different triples can describe one rotation: 300
        // degrees about x is also -60.
        Quat back = Quat::euler(q.eulerAngles());
        EXPECT_LT(angleBetween(q, back), 0.01f);
    }
}

TEST(MathTest, SlerpAndMoveTowards) {
    Quat a = Quat::euler(0, 0, 0), b = Quat::euler(0, 90, 0);
    EXPECT_NEAR(angleBetween(slerp(a, b, 0.5f), Quat::euler(0, 45, 0)), 0.0f, 0.05f);
    // A factor beyond 1 stops at the end rotation.
    EXPECT_NEAR(angleBetween(slerp(a, b, 2.0f), b), 0.0f, 0.05f);
    EXPECT_EQ(moveTowards({0, 0, 0}, {1, 0, 0}, 5.0f), (Vec3{1, 0, 0}));
    expectNear(moveTowards({0, 0, 0}, {10, 0, 0}, 2.5f), {2.5f, 0, 0});
}

TEST(RandomTest, IntegerDrawExcludesTheUpperBound) {
    Random r(3);
    int seen[5] = {};
    for (int i = 0; i < 5000; ++i) {
        int v = r.range(0, 5);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 5);
        ++seen[v];
    }
    // 5000 draws over five values average 1000 each.
    for (int s : seen) EXPECT_GT(s, 800);
    // An empty or reversed range gives its first argument.
    EXPECT_EQ(r.range(4, 4), 4);
    EXPECT_EQ(r.range(7, 3), 7);
}

TEST(RandomTest, RealDrawIncludesBothBounds) {
    Random r(11);
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 200000; ++i) {
        float v = r.range(18.75f, 22.5f);
        ASSERT_GE(v, 18.75f);
        ASSERT_LE(v, 22.5f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // About 530 of the draws should fall within 0.01 of either end.
    EXPECT_LT(lo, 18.76f);
    EXPECT_GT(hi, 22.49f);
    // A degenerate range returns its single value.
    EXPECT_EQ(r.range(30.0f, 30.0f), 30.0f);
}

TEST(RandomTest, SameSeedSameSequence) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 20; ++i) {
        int x = a.range(0, 1000);
        EXPECT_EQ(x, b.range(0, 1000));
        differs |= (x != c.range(0, 1000));
    }
    EXPECT_TRUE(differs);
}

}  // namespace
}  // namespace sd
