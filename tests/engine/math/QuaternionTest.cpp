// Rotations: direction of positive turns, Euler order z-x-y, composition order, look and
// from-to rotations including degenerate input, Euler extraction and interpolation.
#include "engine/math/Quaternion.h"
#include "MathTestUtil.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// Each component of a unit vector at 45 degrees between two axes, about 0.7071; {Half, Half, 0}
// has length 1 because 0.5 + 0.5 = 1.
const float Half = std::sqrt(0.5f);

}  // namespace

// Pins the sign of a quarter turn about each axis. The positive directions form a cycle: about y,
// z goes to x; about x, y goes to z; about z, x goes to y. A flipped sign in the rotation formula
// would reverse these rows.
TEST(Quaternion, PositiveTurnsFollowTheLeftHandedAxes) {
    struct Case { Vector3 axis, v, turned; };
    const Case cases[] = {
        {Vector3::Up(), Vector3::Forward(), Vector3::Right()},  // +y turns +z toward +x
        {Vector3::Up(), Vector3::Right(), Vector3::Back()},
        {Vector3::Right(), Vector3::Up(), Vector3::Forward()},
        {Vector3::Right(), Vector3::Forward(), Vector3::Down()},
        {Vector3::Forward(), Vector3::Right(), Vector3::Up()},
        {Vector3::Up() * 5, Vector3::Forward(), Vector3::Right()},  // the axis need not be unit
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::AngleAxis(90, c.axis);
        EXPECT_TRUE(Near(q * c.v, c.turned)) << fmt::format("{} about {}", c.v, c.axis);
    }
    // A turn of 30 degrees gives (sin 30, 0, cos 30), which shows that the argument is the full
    // angle in degrees, not the half angle stored in the quaternion.
    EXPECT_TRUE(Near(Quaternion::AngleAxis(30, Vector3::Up()) * Vector3::Forward(), {0.5f, 0, std::sqrt(0.75f)}));
    // A zero axis has no direction to normalise, so the answer is no rotation whatever the angle.
    EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::Zero()), Quaternion::Identity());
}

// For {90, 90, 0} on Forward, the x turn takes Forward to Down and the y turn leaves Down alone.
// With y first, Forward would go to Right and the x turn would leave it there.
TEST(Quaternion, EulerAppliesZThenXThenY) {
    struct Case { Vector3 euler, v, turned; };
    // Each case gives a different answer if the order of the three turns is changed.
    const Case cases[] = {
        {{90, 90, 0}, Vector3::Forward(), Vector3::Down()},
        {{90, 90, 0}, Vector3::Right(), Vector3::Back()},
        {{0, 0, 90}, Vector3::Right(), Vector3::Up()},
        {{90, 0, 90}, Vector3::Right(), Vector3::Forward()},
        {{0, 90, 90}, Vector3::Up(), Vector3::Forward()},
        {{30, 0, 0}, Vector3::Forward(), {0, -0.5f, std::sqrt(0.75f)}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.v, c.turned)) << fmt::format("Euler{} * {}", c.euler, c.v);
        // The overload taking three floats must agree with the one taking a vector.
        EXPECT_TRUE(Near(Quaternion::Euler(c.euler.x, c.euler.y, c.euler.z) * c.v, c.turned));
    }
}

TEST(Quaternion, ProductAppliesTheRightHandSideFirst) {
    const Quaternion yaw = Quaternion::AngleAxis(90, Vector3::Up());
    const Quaternion pitch = Quaternion::AngleAxis(90, Vector3::Right());
    // Pitch acts first and takes Forward to Down, which yaw about Up cannot move. In the swapped
    // product yaw takes Forward to Right, which lies on the pitch axis and stays.
    EXPECT_TRUE(Near((yaw * pitch) * Vector3::Forward(), Vector3::Down()));
    EXPECT_TRUE(Near((pitch * yaw) * Vector3::Forward(), Vector3::Right()));

    const Quaternion a = Quaternion::Euler(10, 70, -30);
    const Quaternion b = Quaternion::Euler(-45, 20, 100);
    const Vector3 v{0.3f, -2, 5};
    // The two sides round differently on a vector about 5.4 long, hence the looser tolerance.
    EXPECT_TRUE(Near((a * b) * v, a * (b * v), 1e-4f));
    Quaternion c = a;
    // The compound form multiplies on the right, so c becomes a * b and b acts before a.
    c *= b;
    EXPECT_TRUE(SameRotation(c, a * b));
}

TEST(Quaternion, InverseUndoesTheRotation) {
    const Quaternion q = Quaternion::Euler(25, -140, 60);
    const Vector3 v{1, 2, 3};
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * v), v, 1e-5f));
    EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::Identity()));
    // A quaternion of any length: the inverse still multiplies to the identity.
    const Quaternion twice{q.x * 2, q.y * 2, q.z * 2, q.w * 2};
    // The squared length of twice is 4, so the conjugate alone would give w = 4. The inverse has
    // to divide by that squared length to bring w back to 1.
    const Quaternion product = twice * Quaternion::Inverse(twice);
    EXPECT_NEAR(product.w, 1, 1e-6f);
    // A zero quaternion has no inverse, and dividing by its squared length would give NaN.
    EXPECT_EQ(Quaternion::Inverse({0, 0, 0, 0}), Quaternion::Identity());
}

TEST(Quaternion, LookRotationMapsForwardAndKeepsUpAsNearAsPossible) {
    struct Case { Vector3 forward, up, lookForward, lookUp; };
    // Only the part of up at right angles to forward counts. {0, 1, 1} loses its z part and leaves
    // Up, while {1, 1, 0} is already perpendicular to Forward and is only normalised.
    const Case cases[] = {
        {Vector3::Forward(), Vector3::Up(), Vector3::Forward(), Vector3::Up()},
        {Vector3::Right(), Vector3::Up(), Vector3::Right(), Vector3::Up()},
        {Vector3::Up(), Vector3::Back(), Vector3::Up(), Vector3::Back()},
        {Vector3::Forward() * 5, Vector3::Up() * 3, Vector3::Forward(), Vector3::Up()},
        {Vector3::Forward(), {1, 1, 0}, Vector3::Forward(), {Half, Half, 0}},
        {Vector3::Forward(), {0, 1, 1}, Vector3::Forward(), Vector3::Up()},  // up leaning forward
        {{1, 0, 1}, Vector3::Down(), {Half, 0, Half}, Vector3::Down()},
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        EXPECT_TRUE(Near(q * Vector3::Forward(), c.lookForward)) << fmt::format("look {} up {}", c.forward, c.up);
        EXPECT_TRUE(Near(q * Vector3::Up(), c.lookUp)) << fmt::format("look {} up {}", c.forward, c.up);
        // Right must equal up cross forward; this fixes the third axis, so the result is a proper
        // rotation and not a mirrored one.
        EXPECT_TRUE(Near(q * Vector3::Right(), Vector3::Cross(c.lookUp, c.lookForward)));
    }
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::Right()), Quaternion::AngleAxis(90, Vector3::Up())));
}

TEST(Quaternion, LookRotationHandlesDegenerateInput) {
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
    // A forward this short counts as having no direction, so it gives the identity and not a look
    // along +x.
    EXPECT_EQ(Quaternion::LookRotation(Vector3(1e-6f, 0, 0)), Quaternion::Identity());

    // Up parallel to forward, or no up at all: forward must still be met exactly.
    struct Case { Vector3 forward, up; };
    // The cross product of up and forward is zero in these rows, so no right axis can be built
    // from them. {2, 2, 0} with {1, 1, 0} shows that parallel input is caught at unequal lengths
    // too.
    const Case cases[] = {
        {Vector3::Up(), Vector3::Up()}, {Vector3::Down(), Vector3::Up()}, {Vector3::Back(), Vector3::Back()},
        {Vector3::Forward(), Vector3::Forward()}, {{2, 2, 0}, {1, 1, 0}}, {Vector3::Right(), Vector3::Zero()},
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        EXPECT_NEAR(Quaternion::Dot(q, q), 1, 1e-5f);
        EXPECT_TRUE(Near(q * Vector3::Forward(), c.forward.Normalized())) << fmt::format("look {} up {}", c.forward, c.up);
        // With no usable up, the answer is the shortest turn from Forward to the wanted direction.
        EXPECT_TRUE(SameRotation(q, Quaternion::FromToRotation(Vector3::Forward(), c.forward)));
    }
    // Looking straight back with up back turns about Up, keeping the world up.
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::Back(), Vector3::Back()) * Vector3::Up(), Vector3::Up()));
}

TEST(Quaternion, FromToRotationTakesTheShortestTurn) {
    struct Case { Vector3 from, to; };
    // Opposite vectors have a zero cross product, so a perpendicular axis must be picked for the
    // half turn. The last row is the other extreme, two directions so close that the axis is
    // almost lost to rounding.
    const Case cases[] = {
        {Vector3::Forward(), Vector3::Right()}, {Vector3::Forward(), Vector3::Back()},
        {Vector3::Up(), Vector3::Down()}, {{1, 2, 3}, {-3, 0.5f, 2}}, {{1, 1, 1}, {1, 1, 1.00001f}},
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_TRUE(Near(q * c.from.Normalized(), c.to.Normalized())) << fmt::format("{} to {}", c.from, c.to);
        // Mapping from onto to is not enough, since an added twist about to would map it as well.
        // Only the shortest turn has the same angle as the one between the vectors.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), q), Vector3::Angle(c.from, c.to), 1e-2f);
    }
    EXPECT_TRUE(SameRotation(Quaternion::FromToRotation(Vector3::Forward(), Vector3::Right()),
                             Quaternion::AngleAxis(90, Vector3::Up())));
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::Zero(), Vector3::Up()), Quaternion::Identity());
}

TEST(Quaternion, EulerAnglesRoundTripWithinZeroTo360) {
    struct Case { Vector3 euler, expected; };
    // Extraction keeps x within 90 degrees of level, so {100, 0, 0} returns as {80, 180, 180}, the
    // same rotation in other angles. At x = 90 only y - z matters, 30 - 20 = 10; at x = -90 only y
    // + z does, 0 + 40 = 40.
    const Case cases[] = {
        {{10, 20, 30}, {10, 20, 30}}, {{0, 0, 0}, {0, 0, 0}}, {{-10, -20, -30}, {350, 340, 330}},
        {{350, 370, 200}, {350, 10, 200}}, {{100, 0, 0}, {80, 180, 180}}, {{0, 0, 360}, {0, 0, 0}},
        // Straight down or up: the z turn folds into y.
        {{90, 30, 0}, {90, 30, 0}}, {{90, 30, 20}, {90, 10, 0}}, {{-90, 0, 40}, {270, 40, 0}},
    };
    for (const Case& c : cases) {
        const Vector3 e = Quaternion::Euler(c.euler).EulerAngles();
        EXPECT_TRUE(Near(e, c.expected, 1e-2f)) << fmt::format("Euler{}", c.euler);
    }

    // Every rotation on a coarse grid comes back as itself, with angles in [0, 360).
    for (float x = -180; x <= 180; x += 15)
        for (float y = -180; y <= 180; y += 15)
            for (float z = -180; z <= 180; z += 15) {
                // Steps of 15 degrees land exactly on x = -90 and 90, where y and z merge, and on
                // both -180 and 180.
                const Quaternion q = Quaternion::Euler(x, y, z);
                const Vector3 e = q.EulerAngles();
                // The upper end is open: a tiny negative angle raised by 360 can round to 360
                // itself, which must not come out.
                for (int i = 0; i < 3; ++i) ASSERT_TRUE(e[i] >= 0 && e[i] < 360) << fmt::format("{} from {} {} {}", e, x, y, z);
                // Rotations are compared, not angles, since several angle triples describe one
                // rotation.
                ASSERT_TRUE(SameRotation(Quaternion::Euler(e), q)) << fmt::format("{} from {} {} {}", e, x, y, z);
            }
}

TEST(Quaternion, SlerpFollowsTheShorterArc) {
    const Quaternion a = Quaternion::Identity();
    const Quaternion b = Quaternion::AngleAxis(90, Vector3::Up());
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0), a));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 1), b));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::AngleAxis(45, Vector3::Up())));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.25f), Quaternion::AngleAxis(22.5f, Vector3::Up())));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2), b));
    // Without the clamp a factor of 2 carries on along the same arc, to 2 * 90 = 180 degrees.
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2), Quaternion::AngleAxis(180, Vector3::Up())));
    // By symmetry a blend of components meets the arc at the halfway point; at a factor such as
    // 0.25 the two would differ slightly.
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::AngleAxis(45, Vector3::Up())));

    // The negated quaternion is the same rotation; 270 degrees one way is 90 the other.
    const Quaternion negated{-b.x, -b.y, -b.z, -b.w};
    // The dot product with a is negative here, so one end must be negated before blending.
    // Otherwise the path would take the long way and its middle would be -135 degrees about Up.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, negated, 0.5f), Quaternion::AngleAxis(45, Vector3::Up())));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, negated, 0.5f), Quaternion::AngleAxis(45, Vector3::Up())));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, Quaternion::AngleAxis(270, Vector3::Up()), 0.5f),
                             Quaternion::AngleAxis(-45, Vector3::Up())));

    // Nearly equal rotations still give a unit quaternion between them.
    const Quaternion near = Quaternion::AngleAxis(0.01f, Vector3::Right());
    // The two ends have a dot product only about 4e-9 below 1, which float rounds to 1. The arc
    // then looks like zero, and dividing by its sine would fail.
    const Quaternion mid = Quaternion::Slerp(a, near, 0.5f);
    EXPECT_NEAR(Quaternion::Dot(mid, mid), 1, 1e-6f);
    EXPECT_TRUE(SameRotation(mid, Quaternion::AngleAxis(0.005f, Vector3::Right()), 1e-4f));
}

TEST(Quaternion, AnglesAxesAndRotateTowards) {
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::AngleAxis(30, Vector3::Right())), 30, 1e-4f);
    // The angle is that of the shorter way round: 360 - 270 = 90.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::AngleAxis(270, Vector3::Up())), 90, 1e-4f);
    const Quaternion q = Quaternion::Euler(10, 20, 30);
    // Negating all four components keeps the rotation, so the sign of the dot product must not
    // count.
    EXPECT_NEAR(Quaternion::Angle(q, {-q.x, -q.y, -q.z, -q.w}), 0, 1e-4f);

    float degrees = 0;
    Vector3 axis;
    Quaternion::AngleAxis(60, {0, 0, 2}).ToAngleAxis(degrees, axis);
    EXPECT_NEAR(degrees, 60, 1e-4f);
    EXPECT_TRUE(Near(axis, Vector3::Forward()));
    // No turn has no axis of its own, so a fixed one, Right, is returned and the output is still a
    // unit vector.
    Quaternion::Identity().ToAngleAxis(degrees, axis);
    EXPECT_EQ(degrees, 0);
    EXPECT_EQ(axis, Vector3::Right());

    const Quaternion to = Quaternion::AngleAxis(90, Vector3::Up());
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(Quaternion::Identity(), to, 30),
                             Quaternion::AngleAxis(30, Vector3::Up())));
    // A limit beyond the 90 degrees between them stops at the target and does not overshoot.
    EXPECT_EQ(Quaternion::RotateTowards(Quaternion::Identity(), to, 200), to);
    // The angle left is 0 here, so the share 5 / 0 must not be used.
    EXPECT_EQ(Quaternion::RotateTowards(to, to, 5), to);

    EXPECT_TRUE(Near(to.Forward(), Vector3::Right()));
    EXPECT_TRUE(Near(to.Right(), Vector3::Back()));
    EXPECT_TRUE(Near(to.Up(), Vector3::Up()));
}

TEST(Quaternion, EqualityComparesRotations) {
    const Quaternion q = Quaternion::Euler(10, 20, 30);
    EXPECT_EQ(q, Quaternion(-q.x, -q.y, -q.z, -q.w));
    // One degree apart, the dot product is cos(0.5 degrees), about 0.99996, so equality has to be
    // stricter than that.
    EXPECT_NE(Quaternion::Identity(), Quaternion::AngleAxis(1, Vector3::Up()));
    EXPECT_EQ(Quaternion(0, 0, 0, 4).Normalized(), Quaternion::Identity());
    // Components print as x, y, z, w, with w last.
    EXPECT_EQ(fmt::format("{}", Quaternion::Identity()), "(0.00, 0.00, 0.00, 1.00)");
}
