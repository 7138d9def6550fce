// engine/render/MeshRenderer.h — draws a mesh with its materials at its object's placement.
#pragma once

#include "engine/render/Renderer.h"

#include <memory>

class Mesh;

class MeshRenderer : public Renderer {
public:
    const std::shared_ptr<Mesh>& GetMesh() const { return mesh; }
    void SetMesh(std::shared_ptr<Mesh> value) { mesh = std::move(value); }

    Bounds WorldBounds() const override;
    void AppendDraws(std::vector<DrawItem>& out) const override;

private:
    std::shared_ptr<Mesh> mesh;
};
