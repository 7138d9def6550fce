// Vectors: the left-handed cross product, normalising short vectors, angles, projections,
// the vector smooth-damp and printing.
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "MathTestUtil.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

// Checks the two, three and four component vectors with small inputs whose results can be worked
// out by hand. Exact comparison is used where the arithmetic gives exact floats, and Near where
// roots or divisions round. The smooth-damp test runs the vector springs beside the scalar one,
// feeding each its own position and velocity, so the scalar helper serves as the reference.
TEST(Vector3, CrossFollowsUpTimesForwardIsRight) {
    struct Case { Vector3 a, b, cross; };
    // The last row by components: 2*6 - 3*5 = -3, 3*4 - 1*6 = 6, 1*5 - 2*4 = -3. Swapping the
    // operands flips the sign, which is why Forward cross Up gives Left.
    const Case cases[] = {
        {Vector3::Up(), Vector3::Forward(), Vector3::Right()},
        {Vector3::Forward(), Vector3::Right(), Vector3::Up()},
        {Vector3::Right(), Vector3::Up(), Vector3::Forward()},
        {Vector3::Forward(), Vector3::Up(), Vector3::Left()},
        {{1, 2, 3}, {4, 5, 6}, {-3, 6, -3}},
    };
    for (const Case& c : cases) EXPECT_EQ(Vector3::Cross(c.a, c.b), c.cross);
}

TEST(Vector3, NormalizedGivesZeroBelowTheThreshold) {
    struct Case { Vector3 v, normalized; };
    // The lengths 9e-6 and 1.1e-5 sit on either side of the cut-off, so moving it noticeably fails
    // a row.
    const Case cases[] = {
        {{3, 4, 0}, {0.6f, 0.8f, 0}}, {{0, 0, -2}, Vector3::Back()},
        {{9e-6f, 0, 0}, Vector3::Zero()}, {{1.1e-5f, 0, 0}, Vector3::Right()}, {Vector3::Zero(), Vector3::Zero()},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(c.v.Normalized(), c.normalized));
        // Normalize changes the vector in place, so it needs a copy of the const row.
        Vector3 v = c.v;
        v.Normalize();
        EXPECT_TRUE(Near(v, c.normalized));
    }
    // The length decides: sqrt(2) * 6e-6 is about 8.5e-6 and counts as zero, though the components
    // add up to 1.2e-5.
    EXPECT_EQ(Vector2(6e-6f, 6e-6f).Normalized(), Vector2::Zero());
    EXPECT_TRUE(Near(Vector2(0, -3).Normalized(), Vector2::Down()));
    EXPECT_EQ(Vector4(0, 0, 0, 9e-6f).Normalized(), Vector4::Zero());
}

TEST(Vector3, AnglesAreUnsignedOrSignedAboutAnAxis) {
    struct Case { Vector3 from, to; float angle; };
    // In the last row the cosine is only 5e-9 below 1, which float cannot hold; an arc cosine of
    // that float would return 0 and not 0.0057 degrees.
    const Case cases[] = {
        {Vector3::Right(), Vector3::Up(), 90}, {Vector3::Right(), Vector3::Right() * 5, 0},
        {Vector3::Right(), Vector3::Left(), 180}, {{1, 1, 0}, Vector3::Right(), 45},
        {Vector3::Zero(), Vector3::Up(), 0}, {{1, 0, 0}, {1, 1e-4f, 0}, 1e-4f * Mathf::Rad2Deg},
    };
    for (const Case& c : cases) EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.angle, 1e-4f);

    // A positive signed angle about Up is the way a positive rotation about Up turns.
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::Forward(), Vector3::Right(), Vector3::Up()), 90);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::Forward(), Vector3::Left(), Vector3::Up()), -90);
    // Reversing the axis reverses the sign, so the turn that was -90 about Up is +90 about Down.
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::Forward(), Vector3::Left(), Vector3::Down()), 90);

    EXPECT_FLOAT_EQ(Vector2::Angle({1, 0}, {-1, 1}), 135);
    // In the plane counter-clockwise is positive, and Perpendicular turns the same way.
    EXPECT_FLOAT_EQ(Vector2::SignedAngle({1, 0}, {0, 1}), 90);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle({0, 1}, {1, 0}), -90);
    EXPECT_EQ(Vector2::Perpendicular({1, 0}), Vector2(0, 1));
}

TEST(Vector3, ProjectionReflectionAndLimits) {
    // The axis need not be unit, as the dot product is divided by its squared length: 4 / 4 = 1
    // times (0, 2, 0).
    EXPECT_TRUE(Near(Vector3::Project({1, 2, 3}, Vector3::Up() * 2), {0, 2, 0}));
    // A zero axis would make that division 0 / 0, so the projection is zero.
    EXPECT_EQ(Vector3::Project({1, 2, 3}, Vector3::Zero()), Vector3::Zero());
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane({1, 2, 3}, Vector3::Up() * 3), {1, 0, 3}));
    EXPECT_EQ(Vector3::Reflect({1, -1, 0}, Vector3::Up()), Vector3(1, 1, 0));
    EXPECT_EQ(Vector2::Reflect({1, -1}, Vector2::Up()), Vector2(1, 1));

    EXPECT_TRUE(Near(Vector3::ClampMagnitude({3, 4, 0}, 2.5f), {1.5f, 2, 0}));
    EXPECT_EQ(Vector3::ClampMagnitude({3, 4, 0}, 6), Vector3(3, 4, 0));
    EXPECT_TRUE(Near(Vector2::ClampMagnitude({0, 10}, 1), {0, 1}));

    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), Vector3(3, 0, 0));
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 30), Vector3(10, 0, 0));
    // Already at the target, there is no direction to normalise, and the result must not be NaN.
    EXPECT_EQ(Vector2::MoveTowards({1, 1}, {1, 1}, 0), Vector2(1, 1));

    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {2, 4, 6}, 0.5f), Vector3(1, 2, 3));
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {2, 4, 6}, 2), Vector3(2, 4, 6));
    EXPECT_EQ(Vector3::LerpUnclamped({0, 0, 0}, {2, 4, 6}, 2), Vector3(4, 8, 12));
    EXPECT_EQ(Vector2::Lerp({0, 0}, {2, 4}, -1), Vector2(0, 0));
    EXPECT_EQ(Vector3::Scale({1, 2, 3}, {2, 3, 4}), Vector3(2, 6, 12));
    EXPECT_EQ(Vector3::Min({1, 5, 3}, {2, 4, 6}), Vector3(1, 4, 3));
    EXPECT_EQ(Vector3::Max({1, 5, 3}, {2, 4, 6}), Vector3(2, 5, 6));
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {1, 4, 5}), 5);
}

TEST(Vector3, OperatorsIndexingAndConversions) {
    Vector3 v{1, 2, 3};
    EXPECT_EQ(v[0], 1);
    EXPECT_EQ(v[2], 3);
    v[1] = 7;
    EXPECT_EQ(v, Vector3(1, 7, 3));
    EXPECT_EQ(2 * v - v / 2, Vector3(1.5f, 10.5f, 4.5f));
    EXPECT_EQ(-v + v, Vector3::Zero());
    // Equality has a limit: a difference of 0.0001 in one component already counts.
    EXPECT_NE(v, Vector3(1, 7, 3.0001f));

    EXPECT_EQ(Vector3(Vector2(1, 2), 3), Vector3(1, 2, 3));
    EXPECT_EQ(Vector3(Vector2(1, 2)), Vector3(1, 2, 0));
    EXPECT_EQ(Vector3(1, 2, 3).XY(), Vector2(1, 2));
    EXPECT_EQ(Vector2(Vector3(1, 2, 3)), Vector2(1, 2));
    EXPECT_EQ(Vector4(Vector3(1, 2, 3), 1).XYZ(), Vector3(1, 2, 3));
}

TEST(Vector3, SmoothDampMatchesTheScalarSpringAndClampsOvershoot) {
    // Along one axis the vector spring must take the very steps of the scalar one.
    Vector3 position3;
    Vector3 velocity3;
    Vector2 position2;
    Vector2 velocity2;
    float position = 0;
    float velocity = 0;
    for (int step = 0; step < 40; ++step) {
        // The springs run along x in 3D and along y in 2D, so a mixed-up component shows as a
        // mismatch.
        position3 = Vector3::SmoothDamp(position3, {10, 0, 0}, velocity3, 0.5f, 1.0f / 30);
        position2 = Vector2::SmoothDamp(position2, {0, 10}, velocity2, 0.5f, 1.0f / 30);
        position = Mathf::SmoothDamp(position, 10, velocity, 0.5f, 1.0f / 30);
        ASSERT_NEAR(position3.x, position, 1e-4f);
        ASSERT_NEAR(velocity3.x, velocity, 1e-4f);
        ASSERT_NEAR(position2.y, position, 1e-4f);
    }

    // At this speed the free step would end near 8.2, past the target at 1.
    Vector3 fast{0, 100, 0};
    EXPECT_EQ(Vector3::SmoothDamp({0, 0, 0}, {0, 1, 0}, fast, 1, 0.1f), Vector3(0, 1, 0));
    EXPECT_EQ(fast, Vector3::Zero());

    // The distance limit applies to the length, not per axis.
    Vector3 still;
    // The limit is 5 * 1 = 5, so (100, 100) shrinks to about (3.54, 3.54). Limiting each axis
    // alone would leave (5, 5), which is 7.07 long.
    const Vector3 limited = Vector3::SmoothDamp({0, 0, 0}, {100, 100, 0}, still, 1, 0.1f, 5);
    Vector3 reference;
    // A target already 5 away in the same direction needs no limit and must give the same step.
    const Vector3 unit = Vector3::SmoothDamp({0, 0, 0}, Vector3(1, 1, 0).Normalized() * 5, reference, 1, 0.1f);
    EXPECT_TRUE(Near(limited, unit));
}

TEST(Vector3, PrintsWithTwoDecimalsOrTheGivenFormat) {
    EXPECT_EQ(fmt::format("{}", Vector3(1, 2, 3)), "(1.00, 2.00, 3.00)");
    // The given format applies to each component in turn.
    EXPECT_EQ(fmt::format("{:.1f}", Vector2(0.26f, -1)), "(0.3, -1.0)");
    EXPECT_EQ(fmt::format("at {} now", Vector4(0, 0, 0, 1)), "at (0.00, 0.00, 0.00, 1.00) now");
}
