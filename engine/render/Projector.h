// engine/render/Projector.h — a blob shadow: a soft dark disc cast along the object's forward
// onto every lit surface within its range (the slide under a racer, the pool). Orthographic:
// the disc keeps its size with distance and fades out toward the far clip plane. Switch it
// on and off by enabling the component. At most 16 are drawn at once (the nearest first).
#pragma once

#include "engine/core/Component.h"

#include <cstdint>

class Projector : public Component {
public:
    // Radius of the disc in world units.
    float OrthographicSize = 0.6f;
    // Range along the forward, in world units.
    float NearClipPlane = 0.05f;
    float FarClipPlane = 3.0f;
    // Darkness at the centre, 0..1.
    float Strength = 0.55f;
    // Share of the radius over which the edge fades, 0..1.
    float Softness = 0.6f;
    // Bits of the layers it does not fall on (the racer's own parts).
    uint32_t IgnoreLayers = 0;

    static constexpr int MaxDrawn = 16;

    Projector();
    ~Projector() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
