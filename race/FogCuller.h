// race/FogCuller.h — leaves out of the frame what the fog hides anyway: each frame, after the
// cameras have moved, the renderers given to it are switched off while their bounds lie wholly
// past the fog's end distance from the main camera (there they would be drawn in the fog's
// colour only, which the sky below the horizon already shows), and on again when they come near.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

#include <vector>

class FogCuller : public Component {
public:
    void SetRenderers(std::vector<Ref<Renderer>> value) { renderers = std::move(value); }
    const std::vector<Ref<Renderer>>& Renderers() const { return renderers; }

    // After the camera and everything that moves.
    int ExecutionOrder() const override { return 3000; }

protected:
    void LateUpdate() override;

private:
    std::vector<Ref<Renderer>> renderers;
};
