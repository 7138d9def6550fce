// race/TextureRoller.h — makes water flow: rolls a material's main texture along its v axis
// at a steady rate (on scaled time, so the water stops when the game pauses).
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

#include <memory>

class Material;

class TextureRoller : public Component {
public:
    void SetMaterial(std::shared_ptr<Material> value) { material = std::move(value); }
    const std::shared_ptr<Material>& GetMaterial() const { return material; }
    // Texture units per second along v.
    float Offset() const { return offset; }
    void SetOffset(float value) { offset = value; }
    Vector2 CurrentOffset() const { return currentOffset; }

protected:
    void Update() override;

private:
    void SetTextureOffset(Vector2 offsetValue);

    float offset = 7;
    std::shared_ptr<Material> material;
    Vector2 currentOffset;
};
