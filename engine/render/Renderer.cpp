// engine/render/Renderer.cpp — materials and registration.
#include "engine/render/Renderer.h"

#include "engine/render/RenderRegistry.h"

// Gives access to the first material and keeps the renderer in the registry while it is enabled.
const std::shared_ptr<Material>& Renderer::GetMaterial() const {
    // Returned by reference, so the null for an empty list must outlive the call.
    static const std::shared_ptr<Material> none;
    return materials.empty() ? none : materials.front();
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    if (materials.empty()) {
        materials.push_back(std::move(material));
    } else {
        materials.front() = std::move(material);
    }
}

void Renderer::OnEnable() { RenderRegistry::Add(this); }
void Renderer::OnDisable() { RenderRegistry::Remove(this); }
