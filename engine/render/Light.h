// engine/render/Light.h — the sun: a directional light shining along its object's forward.
// The first enabled light lights the world and places the sun disc in the sky; without one,
// RenderSettings' sun direction and colour stand in.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

class Light : public Component {
public:
    Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }
    // Multiplies the colour; 0 switches the light off without disabling it.
    float Intensity() const { return intensity; }
    void SetIntensity(float value) { intensity = value; }
    // The direction the light travels, in world space.
    Vector3 Direction() const;

    // The light the renderer uses this frame, or null.
    static Light* Sun();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Color color = Color(0.85f, 0.82f, 0.75f);
    float intensity = 1;
};
