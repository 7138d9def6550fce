// engine/ui/RawImage.cpp — one quad over the rect, batched by its texture.
#include "engine/ui/RawImage.h"

#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/ImageGeometry.h"

// Looks the texture up by name in the stored material on each populate, so a missing material or
// texture just leaves the mesh without this widget's quad.
void RawImage::SetMaterial(std::shared_ptr<Material> value, std::string name) {
    material = std::move(value);
    textureName = std::move(name);
}

std::shared_ptr<Texture> RawImage::CurrentTexture() const {
    return material ? material->GetTexture(textureName) : nullptr;
}

void RawImage::Populate(UiMesh& mesh, const GraphicContext& context) const {
    // The local shared pointer keeps the texture alive while the mesh takes it by reference.
    const std::shared_ptr<Texture> texture = CurrentTexture();
    if (!texture) return;
    QuadList quads;
    ImageGeometry::Simple(context.rect, uvRect, quads);
    mesh.Add(*texture, quads.quads[0], context.toPixels, DrawColor(context.alpha));
}
