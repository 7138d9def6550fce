// engine/ui/RawImage.h — a texture of a material drawn whole in a widget's rectangle, outside the
// interface's atlas: a camera's render target (a live 3D preview) or a picture made at run time.
// The texture's alpha is taken as premultiplied; opaque textures and render targets cleared to
// transparent black are. Nothing is drawn while the material or its texture is missing, nor
// where no window renderer gives the texture a GPU copy.
#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

#include <memory>
#include <string>

class Material;
class Texture;

class RawImage final : public Graphic {
public:
    RawImage() : Graphic(false) {}

    // The material whose texture is drawn, and that texture's name in it ("_MainTex" for the
    // main texture). Changing the material's texture changes the picture from the next frame.
    const std::shared_ptr<Material>& GetMaterial() const { return material; }
    void SetMaterial(std::shared_ptr<Material> value, std::string textureName = "_MainTex");
    const std::string& TextureName() const { return textureName; }
    // The texture drawn now, or null.
    std::shared_ptr<Texture> CurrentTexture() const;

    // The part of the texture shown, 0 .. 1 from its bottom-left; the whole of it by default.
    const UvRect& UvRectangle() const { return uvRect; }
    void SetUvRectangle(const UvRect& value) { uvRect = value; }

    void Populate(UiMesh& mesh, const GraphicContext& context) const override;

private:
    std::shared_ptr<Material> material;
    std::string textureName = "_MainTex";
    UvRect uvRect{0, 0, 1, 1};
};
