// 4x4 matrices: TRS against composing placements by hand, inverses, the camera view and
// the OpenGL perspective for a view space that looks along +z.
#include "engine/math/Matrix4x4.h"
#include "MathTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Placement {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;

    Vector3 Apply(Vector3 p) const { return position + rotation * Vector3::Scale(scale, p); }
    Matrix4x4 Matrix() const { return Matrix4x4::TRS(position, rotation, scale); }
};

const Placement Parent{{1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 2, 2}};
const Placement Child{{0, 0, 5}, Quaternion::Euler(30, -45, 10), {1, 0.5f, 3}};

testing::AssertionResult NearMatrix(const Matrix4x4& a, const Matrix4x4& b, float tolerance = 1e-5f) {
    for (int i = 0; i < 4; ++i) {
        testing::AssertionResult column = Near(a.GetColumn(i), b.GetColumn(i), tolerance);
        if (!column) return column << " in column " << i;
    }
    return testing::AssertionSuccess();
}

}  // namespace

TEST(Matrix4x4, TrsScalesThenRotatesThenTranslates) {
    // Parent: a quarter turn about Up takes local +z to +x.
    EXPECT_TRUE(Near(Parent.Matrix().MultiplyPoint3x4({0, 0, 1}), {3, 2, 3}));
    EXPECT_TRUE(Near(Parent.Matrix().MultiplyPoint({0, 0, 1}), {3, 2, 3}));
    EXPECT_TRUE(Near(Parent.Matrix().MultiplyVector({0, 0, 1}), {2, 0, 0}));

    // A child under a parent: the matrix product is the placement applied child first.
    const Matrix4x4 world = Parent.Matrix() * Child.Matrix();
    for (const Vector3 p : {Vector3::Zero(), Vector3(1, -2, 0.5f), Vector3(-4, 3, 7)})
        EXPECT_TRUE(Near(world.MultiplyPoint3x4(p), Parent.Apply(Child.Apply(p)), 1e-4f));

    EXPECT_TRUE(NearMatrix(Matrix4x4::TRS(Child.position, Child.rotation, Child.scale),
                           Matrix4x4::Translate(Child.position) * Matrix4x4::Rotate(Child.rotation) *
                               Matrix4x4::Scale(Child.scale)));
}

TEST(Matrix4x4, InverseUndoesTheTransform) {
    const Matrix4x4 world = Parent.Matrix() * Child.Matrix();
    const Matrix4x4 inverse = world.Inverse();
    EXPECT_TRUE(NearMatrix(inverse * world, Matrix4x4::Identity(), 1e-5f));
    const Vector3 p{3, -1, 2};
    EXPECT_TRUE(Near(inverse.MultiplyPoint3x4(world.MultiplyPoint3x4(p)), p, 1e-4f));
    EXPECT_NEAR(world.Determinant(), 8 * 1.5f, 1e-4f);  // the product of the scales

    // A flattened placement has no inverse: the zero matrix, never NaN.
    EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).Inverse(), Matrix4x4::Zero());
}

TEST(Matrix4x4, StorageIsColumnMajor) {
    Matrix4x4 m = Matrix4x4::TRS({7, 8, 9}, Quaternion::Identity(), {2, 3, 4});
    EXPECT_EQ(m.Data()[12], 7);
    EXPECT_EQ(m.Data()[13], 8);
    EXPECT_EQ(m.Data()[14], 9);
    EXPECT_EQ(m.Data()[5], 3);
    EXPECT_EQ(m(0, 3), 7);
    EXPECT_EQ(m.GetRow(0), Vector4(2, 0, 0, 7));
    EXPECT_EQ(m.Transpose().GetColumn(0), Vector4(2, 0, 0, 7));
    m.SetColumn(1, {1, 2, 3, 4});
    EXPECT_EQ(m.Data()[4], 1);
    EXPECT_EQ(m.GetColumn(1), Vector4(1, 2, 3, 4));
    EXPECT_EQ(m * Vector4(0, 1, 0, 0), Vector4(1, 2, 3, 4));
    EXPECT_EQ(Matrix4x4(), Matrix4x4::Identity());
}

TEST(Matrix4x4, ViewFromCameraPutsWhatTheCameraFacesOnViewPlusZ) {
    const Vector3 eye{4, 5, -6};
    const Quaternion look = Quaternion::LookRotation({1, -1, 2}, Vector3::Up());
    const Matrix4x4 view = Matrix4x4::ViewFromCamera(eye, look);
    EXPECT_TRUE(NearMatrix(view, Matrix4x4::TRS(eye, look, Vector3::One()).Inverse()));
    EXPECT_TRUE(Near(view.MultiplyPoint3x4(eye + look * Vector3::Forward() * 5), {0, 0, 5}, 1e-5f));
    EXPECT_TRUE(Near(view.MultiplyPoint3x4(eye + look * Vector3::Up()), {0, 1, 0}, 1e-5f));
    EXPECT_TRUE(Near(view.MultiplyPoint3x4(eye + look * Vector3::Right()), {1, 0, 0}, 1e-5f));
}

TEST(Matrix4x4, PerspectiveMapsTheFrustumOntoClipSpace) {
    const float fov = 60;
    const float aspect = 9.0f / 16;
    const Matrix4x4 projection = Matrix4x4::Perspective(fov, aspect, 0.3f, 1000);
    const float tanHalf = std::tan(fov * 0.5f * Mathf::Deg2Rad);

    struct Case { Vector3 view, ndc; };
    const Case cases[] = {
        {{0, 0, 0.3f}, {0, 0, -1}},
        {{0, 0, 1000}, {0, 0, 1}},
        // Depth is hyperbolic: (f + n) / (f - n) - 2 f n / ((f - n) z).
        {{tanHalf * aspect * 10, tanHalf * 10, 10}, {1, 1, 0.94058217f}},
        {{-tanHalf * aspect * 50, 0, 50}, {-1, 0, 0.98859658f}},
    };
    for (const Case& c : cases) {
        const Vector3 ndc = projection.MultiplyPoint(c.view);
        EXPECT_NEAR(ndc.x, c.ndc.x, 1e-5f);
        EXPECT_NEAR(ndc.y, c.ndc.y, 1e-5f);
        EXPECT_NEAR(ndc.z, c.ndc.z, 1e-5f);
    }
    // Depth grows with distance; clip w is the view distance, negative behind the camera.
    EXPECT_LT(projection.MultiplyPoint({0, 0, 5}).z, projection.MultiplyPoint({0, 0, 50}).z);
    EXPECT_FLOAT_EQ((projection * Vector4(0, 0, 7, 1)).w, 7);
    EXPECT_LT((projection * Vector4(0, 0, -1, 1)).w, 0);

    // A camera above the slide looking down +z sees a point straight ahead at the centre.
    const Matrix4x4 viewProjection = projection * Matrix4x4::ViewFromCamera({0, 2, -10}, Quaternion::Identity());
    const Vector3 centre = viewProjection.MultiplyPoint({0, 2, 0});
    EXPECT_NEAR(centre.x, 0, 1e-6f);
    EXPECT_NEAR(centre.y, 0, 1e-6f);
    EXPECT_GT(centre.z, -1);
    EXPECT_LT(centre.z, 1);
    EXPECT_GT(viewProjection.MultiplyPoint({1, 2, 0}).x, 0);  // world +x is screen right
    EXPECT_GT(viewProjection.MultiplyPoint({0, 3, 0}).y, 0);  // world +y is screen up
}

TEST(Matrix4x4, OrthographicMapsTheBoxOntoMinusOneToOne) {
    const Matrix4x4 ortho = Matrix4x4::Orthographic(0, 1080, 0, 1920, -1, 1);
    EXPECT_TRUE(Near(ortho.MultiplyPoint({0, 0, -1}), {-1, -1, -1}));
    EXPECT_TRUE(Near(ortho.MultiplyPoint({1080, 1920, 1}), {1, 1, 1}));
    EXPECT_TRUE(Near(ortho.MultiplyPoint({540, 960, 0}), {0, 0, 0}));
}
