// engine/render/CameraView.h — what one camera sees this frame: its matrices, position,
// frustum and layer mask, taken once so culling and drawing agree. Engine-internal.
#pragma once

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/render/Frustum.h"

#include <cstdint>

class Camera;

struct CameraView {
    Matrix4x4 view;
    Matrix4x4 projection;
    Matrix4x4 viewProjection;
    Vector3 position;
    Vector3 forward;
    Frustum frustum;
    uint32_t cullingMask = 0xFFFFFFFFu;
    // How many pixels of its image one world unit across covers at one unit ahead, for choosing
    // meshes' levels of detail; 0 (no image size given) always draws the finest.
    float pixelsPerUnit = 0;

    // `imageHeight`: the pixel rows the camera draws into.
    static CameraView From(const Camera& camera, int imageHeight = 0);
};
