// engine/render/DrawItem.h — one draw call the renderer will make: a sub-mesh, a material, a
// placement, and how the vertex shader reads the vertices. Engine-internal.
#pragma once

#include "engine/math/Matrix4x4.h"
#include "engine/render/Bounds.h"

#include <cstdint>

class Mesh;
class Material;

enum class VertexMode : uint8_t {
    Mesh,       // positions as they are
    Billboard,  // particles: uv2 is the corner's offset in view space around the position
    Ribbon,     // view-facing trails: the normal is the trail's direction, uv2.x the half width
};

struct DrawItem {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    Matrix4x4 model;
    int subMesh = 0;
    VertexMode mode = VertexMode::Mesh;
    int layer = 0;
    int queue = 2000;
    float distance = 0;  // squared, from the camera to the renderer's bounds: nearest point if opaque, centre if not
    Bounds bounds;       // the renderer's, in world space
};
