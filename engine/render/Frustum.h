// engine/render/Frustum.h — the six planes of a camera's view volume, for culling renderers
// by their bounds.
#pragma once

#include "engine/math/Matrix4x4.h"
#include "engine/math/Plane.h"
#include "engine/render/Bounds.h"

class Frustum {
public:
    // From a projection times view matrix in OpenGL clip space; the planes face inward.
    static Frustum FromMatrix(const Matrix4x4& viewProjection);

    // False only when the box lies wholly outside one plane (a box near a corner may pass).
    bool Intersects(const Bounds& bounds) const;
    bool Intersects(const Vector3& center, float radius) const;
    const Plane& GetPlane(int index) const { return planes[index]; }

private:
    Plane planes[6];  // left, right, bottom, top, near, far
};
