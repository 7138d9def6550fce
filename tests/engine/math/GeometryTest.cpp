// Plane, ray, rectangle and colour: raycasts ahead, behind and parallel, sides and closest
// points, containment on the edges, and colours from bytes and hex text.
#include "engine/math/Color.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "MathTestUtil.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

TEST(Plane, RaycastReportsHitsAheadBehindAndParallel) {
    const Plane ground(Vector3::Up(), Vector3(0, 2, 0));  // y = 2
    // Here enter is the signed distance along the ray, checked on misses too: negative when the
    // plane lies behind, 0 when parallel. The origin is 5 above the plane and directions are
    // normalised, so Down * 3 still gives 5, while the diagonal needs 5 * sqrt(2).
    struct Case { Ray ray; bool hit; float enter; };
    const Case cases[] = {
        {Ray({0, 7, 0}, Vector3::Down() * 3), true, 5},
        {Ray({1, 7, 1}, {0, -1, 1}), true, 5 * std::sqrt(2.0f)},
        {Ray({0, 7, 0}, Vector3::Up()), false, -5},   // the plane lies behind the origin
        {Ray({0, -1, 0}, Vector3::Down()), false, -3},
        {Ray({0, 7, 0}, Vector3::Right()), false, 0},  // parallel
        {Ray({0, 2, 0}, Vector3::Forward()), false, 0}, // parallel, in the plane
    };
    for (const Case& c : cases) {
        // No row expects 99, so a Raycast that returned without setting enter would be noticed.
        float enter = 99;
        EXPECT_EQ(ground.Raycast(c.ray, enter), c.hit) << fmt::format("{} along {}", c.ray.origin, c.ray.direction);
        EXPECT_NEAR(enter, c.enter, 1e-5f) << fmt::format("{} along {}", c.ray.origin, c.ray.direction);
    }
    float enter = 0;
    ASSERT_TRUE(ground.Raycast(cases[1].ray, enter));
    // The diagonal ray travels (0, -5, 5) from (1, 7, 1), which ends at (1, 2, 6), on the plane.
    EXPECT_TRUE(Near(cases[1].ray.GetPoint(enter), {1, 2, 6}, 1e-5f));
}

TEST(Plane, DistancesSidesAndConstruction) {
    // The normal is given with length 3 and must be stored with length 1, or every distance would
    // come out three times too large. The stored distance is minus the dot product of normal and
    // point, so a point at height y lies y - 2 away.
    Plane plane({0, 3, 0}, Vector3(0, 2, 0));
    EXPECT_EQ(plane.normal, Vector3::Up());
    EXPECT_FLOAT_EQ(plane.distance, -2);
    EXPECT_FLOAT_EQ(plane.GetDistanceToPoint({5, 7, 1}), 5);
    EXPECT_FLOAT_EQ(plane.GetDistanceToPoint({5, -1, 1}), -3);
    EXPECT_TRUE(plane.GetSide({0, 3, 0}));
    EXPECT_FALSE(plane.GetSide({0, 1, 0}));
    EXPECT_TRUE(plane.SameSide({0, 3, 0}, {9, 4, -9}));
    // The point moves back along the normal by its distance of 5, so only y changes.
    EXPECT_EQ(plane.ClosestPointOnPlane({5, 7, 1}), Vector3(5, 2, 1));

    // Flipping negates both the normal and the stored distance. The plane stays where it is while
    // its sides swap.
    plane.Flip();
    EXPECT_EQ(plane.normal, Vector3::Down());
    EXPECT_FLOAT_EQ(plane.GetDistanceToPoint({5, 7, 1}), -5);

    // Three points: the normal is Cross(b - a, c - a), here Cross(Forward, Right) = Up.
    const Plane through({0, 1, 0}, {0, 1, 1}, {1, 1, 0});
    EXPECT_TRUE(Near(through.normal, Vector3::Up()));
    EXPECT_NEAR(through.GetDistanceToPoint({4, 1, -4}), 0, 1e-6f);
}

TEST(Ray, NormalisesItsDirection) {
    const Ray ray({1, 0, 0}, {0, 0, 10});
    EXPECT_EQ(ray.direction, Vector3::Forward());
    // With a direction of length 1 the parameter is a distance: 2.5 moves 2.5 units, not 25.
    EXPECT_EQ(ray.GetPoint(2.5f), Vector3(1, 0, 2.5f));
}

TEST(Rect, ContainsTheMinimumEdgesButNotTheMaximum) {
    // The arguments are x, y, width and height, so the far corner is (110, 70).
    const Rect rect(10, 20, 100, 50);
    // Leaving out the maximum edges means a point on the border between two adjoining rectangles
    // belongs to one of them, not both.
    struct Case { Vector2 p; bool inside; };
    const Case cases[] = {{{10, 20}, true}, {{60, 45}, true}, {{109.9f, 69.9f}, true}, {{110, 40}, false},
                          {{50, 70}, false}, {{9.9f, 40}, false}, {{50, 19.9f}, false}};
    for (const Case& c : cases) EXPECT_EQ(rect.Contains(c.p), c.inside) << fmt::format("{}", c.p);

    EXPECT_EQ(rect.Center(), Vector2(60, 45));
    EXPECT_EQ(rect.Min(), Vector2(10, 20));
    EXPECT_EQ(rect.Max(), Vector2(110, 70));
    EXPECT_EQ(rect.XMax(), 110);
    EXPECT_EQ(rect.YMin(), 20);
    EXPECT_EQ(Rect::MinMaxRect(10, 20, 110, 70), rect);
    // This one shares the area from (100, 60) to (110, 70) with rect.
    EXPECT_TRUE(rect.Overlaps({100, 60, 50, 50}));
    EXPECT_FALSE(rect.Overlaps({110, 20, 10, 10}));  // touching edges only
}

TEST(Color, FromBytesAndHexText) {
    EXPECT_EQ(Color::FromRGBA8(255, 0, 0), Color::Red());
    EXPECT_EQ(Color::FromRGBA8(0, 0, 0, 0), Color::Clear());

    // Six digits give an opaque colour and eight add alpha at the end, in either letter case. A
    // missing #, a wrong digit count, a bad digit or a trailing space yields no colour at all.
    struct Case { const char* text; std::optional<Color> color; };
    const Case cases[] = {
        {"#FF8000", Color::FromRGBA8(255, 128, 0)},
        {"#ff800080", Color::FromRGBA8(255, 128, 0, 128)},
        {"#00000000", Color::Clear()},
        {"#12345", std::nullopt}, {"FF8000", std::nullopt}, {"#GG0000", std::nullopt},
        {"", std::nullopt}, {"#FF80001", std::nullopt}, {"#FF8000 ", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(Color::FromHex(c.text), c.color) << c.text;
}

TEST(Color, ArithmeticAndLerp) {
    // Products work channel by channel and include alpha, which is why scaling white by 0.5 halves
    // its alpha too.
    EXPECT_EQ(Color::Red() * Color::Gray(), Color(0.5f, 0, 0, 1));
    EXPECT_EQ(Color::White() * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
    // Sums are not clamped: two opaque colours add up to an alpha of 2.
    EXPECT_EQ(Color::Red() + Color::Green(), Color(1, 1, 0, 2));
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
    // The factor is clamped, so 3 acts as 1 and gives the end colour.
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 3), Color::White());
    EXPECT_EQ(Color::Cyan().WithAlpha(0.25f), Color(0, 1, 1, 0.25f));
    EXPECT_EQ(fmt::format("{}", Color(1, 0.5f, 0, 1)), "RGBA(1.00, 0.50, 0.00, 1.00)");
}
