// engine/math/Matrix4x4.cpp — matrix construction and products; glm does the inverse.
#include "engine/math/Matrix4x4.h"

#include <glm/gtc/type_ptr.hpp>
#include <glm/mat4x4.hpp>

#include <algorithm>
#include <cassert>
#include <cmath>

namespace {

// Builds transform, view and projection matrices and multiplies, inverts and compares them. Most
// builders start from the identity that the default constructor gives and overwrite just the cells
// they need, so untouched cells matter. Products reduce to weighted sums of columns, with the
// matrix product calling the vector product once per column. Inverse and determinant pass through
// glm, which also stores column after column, so the 16 floats carry over in order without a
// transpose.
glm::mat4 ToGlm(const Matrix4x4& m) { return glm::make_mat4(m.Data()); }

Matrix4x4 FromGlm(const glm::mat4& g) {
    Matrix4x4 m;
    for (int c = 0; c < 4; ++c) m.SetColumn(c, {g[c][0], g[c][1], g[c][2], g[c][3]});
    return m;
}

}  // namespace

Matrix4x4 Matrix4x4::Translate(Vector3 offset) {
    Matrix4x4 m;
    m.SetColumn(3, Vector4(offset, 1));
    return m;
}

Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    // Each brace is a column, and the formula holds for a unit q only, as nothing is normalised
    // here. For 90 degrees about y, y = w = 0.7071, so the third column is (1, 0, 0): +z turns to
    // +x.
    return {{1 - 2 * (y * y + z * z), 2 * (x * y + w * z), 2 * (x * z - w * y), 0},
            {2 * (x * y - w * z), 1 - 2 * (x * x + z * z), 2 * (y * z + w * x), 0},
            {2 * (x * z + w * y), 2 * (y * z - w * x), 1 - 2 * (x * x + y * y), 0},
            {0, 0, 0, 1}};
}

Matrix4x4 Matrix4x4::Scale(Vector3 scale) {
    Matrix4x4 m;
    m(0, 0) = scale.x;
    m(1, 1) = scale.y;
    m(2, 2) = scale.z;
    return m;
}

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    Matrix4x4 m = Rotate(rotation);
    // Scaling the columns equals multiplying by Scale on the right, without a full product.
    m.SetColumn(0, m.GetColumn(0) * scale.x);
    m.SetColumn(1, m.GetColumn(1) * scale.y);
    m.SetColumn(2, m.GetColumn(2) * scale.z);
    m.SetColumn(3, Vector4(position, 1));
    return m;
}

Matrix4x4 Matrix4x4::ViewFromCamera(Vector3 position, Quaternion rotation) {
    // The inverse of a rotation followed by a translation: the transposed rotation applied
    // to the position taken back to the origin.
    Matrix4x4 m = Rotate(rotation).Transpose();
    // MultiplyVector ignores column 3, so m can be read while that column is still unset. An
    // unturned camera at z = -10 gets offset +10, putting the world origin at view z 10.
    m.SetColumn(3, Vector4(-m.MultiplyVector(position), 1));
    return m;
}

Matrix4x4 Matrix4x4::Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane) {
    const float f = 1.0f / std::tan(fovYDegrees * Mathf::Deg2Rad * 0.5f);
    const float depth = farPlane - nearPlane;
    // Starting from the identity would leave a 1 in the corner and add it to w.
    Matrix4x4 m = Zero();
    m(0, 0) = f / aspect;
    m(1, 1) = f;
    // With near 1 and far 3 these cells are 2 and -3: z = 1 gives -1 / 1 = -1, z = 3 gives 3 / 3 =
    // 1.
    m(2, 2) = (farPlane + nearPlane) / depth;
    m(2, 3) = -2.0f * farPlane * nearPlane / depth;
    m(3, 2) = 1.0f;
    return m;
}

Matrix4x4 Matrix4x4::Orthographic(float left, float right, float bottom, float top, float nearPlane,
                                  float farPlane) {
    Matrix4x4 m;
    m(0, 0) = 2.0f / (right - left);
    m(1, 1) = 2.0f / (top - bottom);
    m(2, 2) = 2.0f / (farPlane - nearPlane);
    // Recentres the box: left 0, right 800 gives scale 0.0025 and offset -1, so x = 800 lands on
    // 1.
    m(0, 3) = -(right + left) / (right - left);
    m(1, 3) = -(top + bottom) / (top - bottom);
    m(2, 3) = -(farPlane + nearPlane) / (farPlane - nearPlane);
    return m;
}

Vector4 Matrix4x4::GetColumn(int index) const {
    assert(index >= 0 && index < 4);
    const float* c = values + index * 4;
    return {c[0], c[1], c[2], c[3]};
}

void Matrix4x4::SetColumn(int index, Vector4 column) {
    assert(index >= 0 && index < 4);
    float* c = values + index * 4;
    c[0] = column.x;
    c[1] = column.y;
    c[2] = column.z;
    c[3] = column.w;
}

Vector4 Matrix4x4::GetRow(int index) const {
    assert(index >= 0 && index < 4);
    return {(*this)(index, 0), (*this)(index, 1), (*this)(index, 2), (*this)(index, 3)};
}

Matrix4x4 Matrix4x4::Inverse() const {
    const glm::mat4 g = ToGlm(*this);
    const float det = glm::determinant(g);
    // Only an exact zero counts as singular; an infinite or NaN determinant also yields the zero
    // matrix.
    if (det == 0.0f || !std::isfinite(det)) return Zero();
    return FromGlm(glm::inverse(g));
}

Matrix4x4 Matrix4x4::Transpose() const {
    Matrix4x4 t;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) t(r, c) = (*this)(c, r);
    return t;
}

float Matrix4x4::Determinant() const { return glm::determinant(ToGlm(*this)); }

Vector3 Matrix4x4::MultiplyPoint(Vector3 point) const {
    const Vector4 v = *this * Vector4(point, 1);
    return v.XYZ() / v.w;
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 point) const {
    return MultiplyVector(point) + GetColumn(3).XYZ();
}

Vector3 Matrix4x4::MultiplyVector(Vector3 d) const {
    const Matrix4x4& m = *this;
    return {m(0, 0) * d.x + m(0, 1) * d.y + m(0, 2) * d.z, m(1, 0) * d.x + m(1, 1) * d.y + m(1, 2) * d.z,
            m(2, 0) * d.x + m(2, 1) * d.y + m(2, 2) * d.z};
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 result;
    for (int c = 0; c < 4; ++c) result.SetColumn(c, a * b.GetColumn(c));
    return result;
}

Vector4 operator*(const Matrix4x4& m, Vector4 v) {
    return m.GetColumn(0) * v.x + m.GetColumn(1) * v.y + m.GetColumn(2) * v.z + m.GetColumn(3) * v.w;
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    // Compares floats, not bytes: 0 equals -0, and a matrix holding NaN differs from itself.
    return std::equal(a.Data(), a.Data() + 16, b.Data());
}
