// tests/engine/ui/ImageGeometryTest.cpp — the quads of sliced and filled images: corners keep
// their size, linear fills clip geometry and texture together, radial fills sweep from the
// origin edge by the fill amount.
#include "engine/ui/Image.h"
#include "engine/ui/ImageGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const UvRect fullUv{0, 0, 1, 1};  // (u, v) equals the normalised position, for easy checks

float PolygonArea(const UiQuad& q) {
    float area = 0;
    for (int i = 0; i < 4; ++i) {
        const Vector2 a = q.p[i], b = q.p[(i + 1) % 4];
        area += a.x * b.y - b.x * a.y;
    }
    return std::fabs(area) * 0.5f;
}

float Area(const QuadList& quads) {
    float total = 0;
    for (size_t i = 0; i < quads.count; ++i) total += PolygonArea(quads.quads[i]);
    return total;
}

// Texture coordinates must stay tied to positions: here uv = (position - min) / size.
void ExpectUvFollowsPosition(const QuadList& quads, const Rect& r) {
    for (size_t i = 0; i < quads.count; ++i) {
        for (int k = 0; k < 4; ++k) {
            const UiQuad& q = quads.quads[i];
            EXPECT_NEAR(q.uv[k].x, (q.p[k].x - r.x) / r.width, 1e-4f);
            EXPECT_NEAR(q.uv[k].y, (q.p[k].y - r.y) / r.height, 1e-4f);
        }
    }
}

}  // namespace

TEST(ImageGeometryTest, SlicedCornersKeepTheirSizeAndShrinkTogetherWhenTooBig) {
    const SpriteBorder border{20, 10, 30, 40};
    QuadList quads;
    ImageGeometry::Sliced(Rect(0, 0, 500, 300), fullUv, 100, 100, border, 2, quads);
    ASSERT_EQ(quads.count, 9u);
    EXPECT_FLOAT_EQ(quads.quads[0].p[2].x, 40);   // left border, twice its pixels
    EXPECT_FLOAT_EQ(quads.quads[0].p[2].y, 20);   // bottom border
    EXPECT_FLOAT_EQ(quads.quads[8].p[0].x, 440);  // right border 60 from the edge
    EXPECT_FLOAT_EQ(quads.quads[8].p[0].y, 220);  // top border 80 from the edge
    EXPECT_FLOAT_EQ(quads.quads[4].uv[0].x, 0.2f);  // centre's texture starts past the left border
    EXPECT_FLOAT_EQ(quads.quads[4].uv[2].y, 0.6f);
    EXPECT_NEAR(Area(quads), 500 * 300, 1e-2f);

    quads.count = 0;
    ImageGeometry::Sliced(Rect(0, 0, 50, 300), fullUv, 100, 100, border, 2, quads);
    EXPECT_EQ(quads.count, 6u);  // no room left for the middle column
    EXPECT_FLOAT_EQ(quads.quads[0].p[2].x, 20);  // 40 : 60 shrunk to fill 50
    EXPECT_NEAR(Area(quads), 50 * 300, 1e-2f);
}

TEST(ImageGeometryTest, LinearFillsClipFromTheirOrigin) {
    struct Case {
        FillMethod method;
        FillOrigin origin;
        Rect kept;
    };
    const Rect r(10, 20, 200, 100);
    const Case cases[] = {
        {FillMethod::Horizontal, FillOrigin::Left, Rect(10, 20, 50, 100)},
        {FillMethod::Horizontal, FillOrigin::Right, Rect(160, 20, 50, 100)},
        {FillMethod::Vertical, FillOrigin::Bottom, Rect(10, 20, 200, 25)},
        {FillMethod::Vertical, FillOrigin::Top, Rect(10, 95, 200, 25)},
    };
    for (const Case& c : cases) {
        QuadList quads;
        ImageGeometry::Simple(r, fullUv, quads);
        ImageGeometry::ClipLinear(quads, r, c.method, c.origin, 0.25f);
        ASSERT_EQ(quads.count, 1u);
        EXPECT_FLOAT_EQ(quads.quads[0].p[0].x, c.kept.x);
        EXPECT_FLOAT_EQ(quads.quads[0].p[0].y, c.kept.y);
        EXPECT_FLOAT_EQ(quads.quads[0].p[2].x, c.kept.XMax());
        EXPECT_FLOAT_EQ(quads.quads[0].p[2].y, c.kept.YMax());
        ExpectUvFollowsPosition(quads, r);
    }
    // A sliced bar filled to 10 % keeps only the quads of its first tenth.
    QuadList sliced;
    ImageGeometry::Sliced(r, fullUv, 100, 100, {30, 30, 30, 30}, 1, sliced);
    ImageGeometry::ClipLinear(sliced, r, FillMethod::Horizontal, FillOrigin::Left, 0.1f);
    EXPECT_EQ(sliced.count, 3u);
    EXPECT_NEAR(Area(sliced), 20 * 100, 1e-3f);
    ImageGeometry::ClipLinear(sliced, r, FillMethod::Horizontal, FillOrigin::Left, 0);
    EXPECT_EQ(sliced.count, 0u);
}

TEST(ImageGeometryTest, RadialFillSweepsFromTheOriginByTheAmount) {
    const Rect square(-50, -50, 100, 100);
    struct Case {
        FillOrigin origin;
        bool clockwise;
        float amount;
        float area;      // share of the rect
        float endAngle;  // direction of the sweep's far edge, degrees counter-clockwise from +x
    };
    const Case cases[] = {
        {FillOrigin::Top, true, 0.125f, 0.125f, 45},
        {FillOrigin::Top, true, 0.25f, 0.25f, 0},
        {FillOrigin::Top, false, 0.25f, 0.25f, 180},
        {FillOrigin::Bottom, true, 0.5f, 0.5f, 90},
        {FillOrigin::Right, false, 0.75f, 0.75f, -90},
        {FillOrigin::Left, true, 1, 1, 180},
        {FillOrigin::Top, true, 0.0625f, 0.5f * std::tan(22.5f * 3.14159265f / 180) / 4, 67.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "amount " << c.amount);
        QuadList quads;
        ImageGeometry::Radial(square, fullUv, c.origin, c.clockwise, c.amount, quads);
        EXPECT_NEAR(Area(quads) / (100 * 100), c.area, 1e-4f);
        const Vector2 end = quads.quads[quads.count - 1].p[3];
        EXPECT_NEAR(std::atan2(end.y, end.x) * 180 / 3.14159265f, c.endAngle, 1e-2f);
        EXPECT_EQ(quads.quads[0].p[0], Vector2(0, 0));  // every slice fans out from the centre
        ExpectUvFollowsPosition(quads, square);
    }
    QuadList none;
    ImageGeometry::Radial(square, fullUv, FillOrigin::Top, true, 0, none);
    EXPECT_EQ(none.count, 0u);
}

TEST(ImageGeometryTest, ImagesPickGeometryByTypeAndKeepTheSpriteAspect) {
    Sprite sprite;
    sprite.width = 200;
    sprite.height = 100;
    sprite.uv = fullUv;
    Image image;
    image.SetSprite(&sprite);
    image.SetPreserveAspect(true);
    QuadList quads;
    image.BuildQuads(Rect(0, 0, 100, 100), quads);
    ASSERT_EQ(quads.count, 1u);
    EXPECT_FLOAT_EQ(quads.quads[0].p[0].y, 25);
    EXPECT_FLOAT_EQ(quads.quads[0].p[2].y, 75);

    image.SetType(ImageType::Filled);
    image.SetFillMethod(FillMethod::Radial360);
    image.SetFillAmount(2);  // clamped to a full turn
    EXPECT_FLOAT_EQ(image.FillAmount(), 1);
    image.BuildQuads(Rect(0, 0, 100, 100), quads);
    EXPECT_EQ(quads.count, 4u);
    EXPECT_NEAR(Area(quads), 100 * 50, 1e-2f);
}
