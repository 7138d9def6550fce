// engine/render/Renderer.h — the base of everything that draws in the 3D world (mesh
// renderers, particle systems, trails): its materials, its bounds for culling, and what it
// asks the renderer to draw. Drawn while enabled and its object active.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/DrawItem.h"

#include <memory>
#include <vector>

class Material;

class Renderer : public Component {
public:
    // The first material, or null.
    const std::shared_ptr<Material>& GetMaterial() const;
    void SetMaterial(std::shared_ptr<Material> material);
    // One material per sub-mesh; more materials than sub-meshes draw the last sub-mesh again
    // with each extra one (an overlay over the tube).
    const std::vector<std::shared_ptr<Material>>& Materials() const { return materials; }
    void SetMaterials(std::vector<std::shared_ptr<Material>> value) { materials = std::move(value); }

    // Where the renderer is in world space, for culling and sorting.
    virtual Bounds WorldBounds() const = 0;
    // Once per rendered frame, before any camera draws (dynamic meshes are filled here).
    // Never called headless.
    virtual void PrepareFrame() {}
    // Adds this renderer's draws for a camera that sees it (no allocation once the list has
    // grown to the scene's size).
    virtual void AppendDraws(std::vector<DrawItem>& out) const = 0;
    // What it may come to draw, for the warm-up on a loading screen: by default what it draws now.
    virtual void AppendWarmUpDraws(std::vector<DrawItem>& out) const { AppendDraws(out); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<std::shared_ptr<Material>> materials;
};
