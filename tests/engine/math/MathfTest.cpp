// Scalar helpers: clamped interpolation, rounding, wrapping, approximate equality, smooth-damp.
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

// Checks the scalar float helpers against small tables and hand-worked numbers. Table tests loop
// over local rows and stream the inputs, so a failure names its row. The smooth-damp tests pass a
// velocity by reference that each call rewrites; the caller carries it, with the position, into
// the next step. No test shares state with another.
TEST(Mathf, LerpAndInverseLerpClampTheirFactor) {
    struct Case { float a, b, v, inverse; };
    // The factor is (v - a) / (b - a), so a falling range works too: (2.5 - 10) / (0 - 10) = 0.75.
    const Case cases[] = {
        {0, 10, 5, 0.5f}, {0, 10, -5, 0}, {0, 10, 15, 1}, {10, 0, 2.5f, 0.75f},
        {3, 3, 3, 0}, {3, 3, 7, 0},  // equal ends give 0, never NaN
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(Mathf::InverseLerp(c.a, c.b, c.v), c.inverse) << c.a << " " << c.b << " " << c.v;

    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 0.25f), 2.5f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 1.5f), 10);
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, -1), 0);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0, 10, 1.5f), 15);
    EXPECT_FLOAT_EQ(Mathf::Clamp01(-0.5f), 0);
    EXPECT_EQ(Mathf::Clamp(12, 0, 10), 10);
}

TEST(Mathf, RoundingSendsHalvesToEvenAndSaturates) {
    struct Case { float v, rounded; };
    // From 2^23 upward floats have no fraction bits. Adding 0.5 to 8388609 and flooring would give
    // 8388610, so the last row catches that shortcut.
    const Case cases[] = {{2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {-3.5f, -4}, {0.5f, 0}, {1.5f, 2},
                          {-0.5f, 0}, {2.4f, 2}, {2.6f, 3}, {-2.6f, -3}, {8388609.0f, 8388609.0f}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::Round(c.v), c.rounded) << c.v;
        EXPECT_EQ(Mathf::RoundToInt(c.v), static_cast<int>(c.rounded)) << c.v;
    }
    // Floor goes toward minus infinity; a plain cast would cut -0.5 to 0.
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::CeilToInt(1.0001f), 2);
    // Out-of-range values saturate instead of overflowing the conversion.
    EXPECT_EQ(Mathf::RoundToInt(1e20f), INT_MAX);
    EXPECT_EQ(Mathf::FloorToInt(-1e20f), INT_MIN);
    EXPECT_EQ(Mathf::CeilToInt(Mathf::Infinity), INT_MAX);
    // Converting NaN to int is undefined in C++, so it needs its own answer, 0.
    EXPECT_EQ(Mathf::RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(Mathf, ApproximatelyIsRelativeAndAllowsAFewStepsNearZero) {
    struct Case { float a, b; bool equal; };
    // A purely relative tolerance shrinks to nothing beside zero, so a few of the smallest float
    // steps are allowed as well: -4e-45 is three steps from 0 and passes, 1e-40 is tens of
    // thousands away and fails.
    const Case cases[] = {
        {1, 1 + 1e-7f, true}, {1, 1.00001f, false},
        {1e6f, 1e6f + 0.5f, true}, {1e6f, 1e6f + 2, false},  // a millionth of the magnitude
        {0, 0, true}, {0, 1e-45f, true}, {0, -4e-45f, true}, {0, 1e-40f, false}, {-1, 1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.equal) << c.a << " vs " << c.b;
        // Swapping the arguments must not change the answer.
        EXPECT_EQ(Mathf::Approximately(c.b, c.a), c.equal) << c.b << " vs " << c.a;
    }
    // This is the smallest positive float, not the gap between 1 and the next float.
    EXPECT_EQ(Mathf::Epsilon, 1.401298e-45f);
}

TEST(Mathf, RepeatAndPingPongWrapNegativeTimes) {
    struct Case { float t, length, repeat, pingPong; };
    // Ping-pong repeats over twice the length and folds the second half back: for t = -1 and
    // length 3, -1 wraps to 5 in a cycle of 6, and 3 - |5 - 3| = 1.
    const Case cases[] = {
        {5, 3, 2, 1}, {-1, 3, 2, 1}, {-3, 3, 0, 3}, {3, 3, 0, 3}, {0, 2, 0, 0},
        {2.5f, 2, 0.5f, 1.5f}, {4, 2, 0, 0}, {-0.5f, 1, 0.5f, 0.5f}, {7.5f, 2.5f, 0, 2.5f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Mathf::Repeat(c.t, c.length), c.repeat) << c.t << " " << c.length;
        EXPECT_FLOAT_EQ(Mathf::PingPong(c.t, c.length), c.pingPong) << c.t << " " << c.length;
    }
    // A tiny negative time must not come back as the length itself.
    EXPECT_LT(Mathf::Repeat(-1e-8f, 360), 360.0f);
    // In float, 360 - 1e-8 rounds to 360, so a plain wrap would land on the excluded end. The
    // result must stay in [0, 360).
    EXPECT_GE(Mathf::Repeat(-1e-8f, 360), 0.0f);
    // A zero length leaves nothing to wrap in; dividing by it would lead to NaN.
    EXPECT_EQ(Mathf::Repeat(5, 0), 0);
    EXPECT_EQ(Mathf::PingPong(5, 0), 0);
}

TEST(Mathf, AnglesTakeTheShorterWayRound) {
    struct Case { float current, target, delta; };
    // The difference lies in (-180, 180], so an exact half turn comes out as +180. From 10 to 350
    // it is 340 - 360 = -20.
    const Case cases[] = {{10, 350, -20}, {350, 10, 20}, {0, 180, 180}, {0, 540, 180}, {0, -190, 170}, {720, 30, 30}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.current, c.target), c.delta) << c.current << " " << c.target;

    // The result is current plus a share of the difference and is not wrapped: 350 + 20 * 0.5 =
    // 360, not 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 2), 370);  // clamped factor
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 50), 370);
}

TEST(Mathf, MoveTowardsSignAndSmoothStep) {
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
    EXPECT_EQ(Mathf::MoveTowards(10, 0, 3), 7);
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 20), 10);
    EXPECT_EQ(Mathf::Sign(0), 1);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1);
    EXPECT_EQ(Mathf::Sign(-2), -1);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5);
    // The curve is 3t^2 - 2t^3: at 0.25 that is 0.1875 - 0.03125 = 0.15625 of the range.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.25f), 1.5625f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 3), 10);
}

TEST(Mathf, SmoothDampTakesTheSpringStep) {
    // T = 1, dt = 0.1: omega = 2, x = 0.2, k = 1 / (1 + 0.2 + 0.48 * 0.04 + 0.235 * 0.008).
    const float k = 0.81894716f;
    float velocity = 0;
    // Starting at rest, s = (0 + 2 * -10) * 0.1 = -2. The first step therefore moves only about
    // 0.173, while the velocity already rises to about 3.28.
    const float next = Mathf::SmoothDamp(0, 10, velocity, 1, 0.1f);
    // c = -10, s = -2: velocity = 4k, position = 10 - 12k.
    EXPECT_NEAR(next, 10 - 12 * k, 1e-5f);
    EXPECT_NEAR(velocity, 4 * k, 1e-5f);
}

TEST(Mathf, SmoothDampConvergesWithoutPassingTheTarget) {
    float position = 0;
    float velocity = 0;
    for (int step = 0; step < 300; ++step) {
        position = Mathf::SmoothDamp(position, 10, velocity, 0.3f, 1.0f / 60);
        ASSERT_LE(position, 10) << "step " << step;
    }
    EXPECT_NEAR(position, 10, 1e-3f);
    EXPECT_NEAR(velocity, 0, 1e-2f);
}

TEST(Mathf, SmoothDampOvershootEndsExactlyOnTargetAtRest) {
    struct Case { float current, target, velocity; };
    // A fast approach that the next step would carry past the target, from either side.
    const Case cases[] = {{0, 1, 100}, {1, 0, -100}, {-5, -4, 50}};
    for (const Case& c : cases) {
        float velocity = c.velocity;
        // In the first row c = -1 and s = (100 - 2) * 0.1 = 9.8, which would put the position near
        // 8.2, well past the target at 1.
        EXPECT_EQ(Mathf::SmoothDamp(c.current, c.target, velocity, 1, 0.1f), c.target);
        // Any speed left over would carry the next step off the target.
        EXPECT_EQ(velocity, 0.0f);
    }
}

TEST(Mathf, SmoothDampLimitsSpeedAndSurvivesDegenerateSteps) {
    // With the distance limited to maxSpeed * T the spring settles at maxSpeed.
    float position = 0;
    float velocity = 0;
    // The spring settles where its pull, omega^2 * 5 = 20, equals its damping, 2 * omega * v = 4v,
    // so v = 5.
    for (int step = 0; step < 600; ++step) position = Mathf::SmoothDamp(position, 1000, velocity, 1, 1.0f / 60, 5);
    EXPECT_NEAR(velocity, 5, 0.1f);
    EXPECT_GT(position, 45);
    EXPECT_LT(position, 50);  // never faster than 5 per second over the 10 seconds

    // A paused step (dt = 0) leaves position and velocity alone.
    velocity = 2;
    EXPECT_EQ(Mathf::SmoothDamp(3, 10, velocity, 1, 0), 3);
    EXPECT_EQ(velocity, 2);

    // A zero smoothing time is kept above zero: no NaN, and the target is reached.
    velocity = 0;
    // omega is 2 / T, so a zero T used as it stands would make it infinite.
    const float snapped = Mathf::SmoothDamp(0, 10, velocity, 0, 1.0f / 60);
    EXPECT_TRUE(std::isfinite(velocity));
    EXPECT_NEAR(snapped, 10, 1e-3f);
}
