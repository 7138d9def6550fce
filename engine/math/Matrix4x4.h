// engine/math/Matrix4x4.h — 4x4 float matrix, column-major as OpenGL expects (Data() can be
// uploaded as is). Matrices act on column vectors: M * v, and (A * B) * v == A * (B * v),
// so a TRS matrix scales first, then rotates, then translates.
//
// Spaces: world and view space are the game's left-handed space (x right, y up, z forward).
// A camera looks along its local +z; ViewFromCamera takes world space into that view space.
// Perspective maps view space to OpenGL clip space: x and y to -1..1 across the frustum,
// depth from near to far onto -1..1, w = view z (positive in front of the camera).
#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

class Matrix4x4 {
public:
    // The identity.
    constexpr Matrix4x4() : values{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1} {}
    constexpr Matrix4x4(Vector4 c0, Vector4 c1, Vector4 c2, Vector4 c3)
        : values{c0.x, c0.y, c0.z, c0.w, c1.x, c1.y, c1.z, c1.w, c2.x, c2.y, c2.z, c2.w, c3.x, c3.y, c3.z, c3.w} {}

    static constexpr Matrix4x4 Identity() { return {}; }
    static constexpr Matrix4x4 Zero() { return {Vector4::Zero(), Vector4::Zero(), Vector4::Zero(), Vector4::Zero()}; }
    static Matrix4x4 Translate(Vector3 offset);
    static Matrix4x4 Rotate(Quaternion rotation);
    static Matrix4x4 Scale(Vector3 scale);
    // Translate(position) * Rotate(rotation) * Scale(scale).
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    // World to view space for a camera at position turned by rotation (the inverse of its
    // unscaled TRS): the camera's local +z becomes view +z.
    static Matrix4x4 ViewFromCamera(Vector3 position, Quaternion rotation);
    // OpenGL clip space for a view space looking along +z. fovYDegrees is the full vertical
    // angle; aspect is width / height; 0 < near < far.
    static Matrix4x4 Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);
    // Parallel projection of the box left..right, bottom..top, near..far (view z) onto -1..1.
    static Matrix4x4 Orthographic(float left, float right, float bottom, float top, float nearPlane, float farPlane);

    constexpr float operator()(int row, int column) const { return values[column * 4 + row]; }
    constexpr float& operator()(int row, int column) { return values[column * 4 + row]; }
    Vector4 GetColumn(int index) const;
    void SetColumn(int index, Vector4 column);
    Vector4 GetRow(int index) const;
    // The 16 floats, column after column.
    const float* Data() const { return values; }

    // The inverse; a singular matrix gives the zero matrix.
    Matrix4x4 Inverse() const;
    Matrix4x4 Transpose() const;
    float Determinant() const;

    // Full transform with perspective divide by the resulting w.
    Vector3 MultiplyPoint(Vector3 point) const;
    // Affine transform: the bottom row is ignored (faster; for TRS and view matrices).
    Vector3 MultiplyPoint3x4(Vector3 point) const;
    // Direction transform: the upper 3x3 only, no translation.
    Vector3 MultiplyVector(Vector3 direction) const;

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    friend Vector4 operator*(const Matrix4x4& m, Vector4 v);
    // Exact, element by element.
    friend bool operator==(const Matrix4x4& a, const Matrix4x4& b);

private:
    float values[16];
};
