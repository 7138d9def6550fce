// engine/render/Frustum.cpp — planes from the clip matrix rows and the box test.
#include "engine/render/Frustum.h"

namespace {

// Extracts six inward-facing planes from a view-projection matrix and tests boxes and spheres
// against them. A shape is rejected once it lies wholly behind one plane, so one near a frustum
// corner can pass while outside.
Plane FromRow(Vector4 r) {
    const Vector3 n(r.x, r.y, r.z);
    const float length = n.Magnitude();
    Plane p;
    if (length > 0) {
        p.normal = n / length;
        // Scaled with the normal so distances come out in world units, as the radius test needs.
        p.distance = r.w / length;
    }
    return p;
}

}  // namespace

Frustum Frustum::FromMatrix(const Matrix4x4& m) {
    const Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
    Frustum f;
    // Clip space keeps -w <= x <= w, so row 3 plus row 0 is non-negative inside the left side.
    f.planes[0] = FromRow(r3 + r0);
    f.planes[1] = FromRow(r3 - r0);
    f.planes[2] = FromRow(r3 + r1);
    f.planes[3] = FromRow(r3 - r1);
    f.planes[4] = FromRow(r3 + r2);
    f.planes[5] = FromRow(r3 - r2);
    return f;
}

bool Frustum::Intersects(const Bounds& b) const {
    for (const Plane& p : planes) {
        // The corner of the box furthest along the plane's normal.
        const Vector3 far(p.normal.x >= 0 ? b.extents.x : -b.extents.x, p.normal.y >= 0 ? b.extents.y : -b.extents.y,
                          p.normal.z >= 0 ? b.extents.z : -b.extents.z);
        // If even this corner is behind the plane, the whole box is.
        if (p.GetDistanceToPoint(b.center + far) < 0) return false;
    }
    return true;
}

bool Frustum::Intersects(const Vector3& center, float radius) const {
    for (const Plane& p : planes) {
        if (p.GetDistanceToPoint(center) < -radius) return false;
    }
    return true;
}
