// engine/render/Material.h — how a surface is drawn: the shader, a colour, the main texture
// with its offset and scale (the water scrolls it), further textures, floats and colours by
// name, blending and the render queue. Shared between renderers through shared_ptr; copy
// one (Clone) to change a single racer's colours.
//
// Names the shaders read: "_MainTex" (the main texture), "_Color" (the colour), "_RimColor"
// and "_RimPower" (lit: rim light, off while the rim colour is black), "_SpecColor" and
// "_Glossiness" (water: the sun's glint), "_FlowScale" (water: scale of its second, slower
// layer). Any other name is kept for the game to read back (e.g. "_TubeTexture").
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Texture;

enum class ShaderKind {
    Lit,    // sun, ambient and sky light, fog, blob shadows, optional rim light
    Unlit,  // colour times texture times vertex colour, fog
    Water,  // lit, with a second scrolling layer and a soft sun glint
};

enum class BlendMode {
    Opaque,
    Alpha,     // transparent: colour over what is behind by its alpha
    Additive,  // glows and sparks: adds colour times alpha
};

enum class CullMode { Back, Off };

class Material {
public:
    explicit Material(ShaderKind shader = ShaderKind::Lit, std::string name = "Material");
    Material(const Material& other);
    Material& operator=(const Material&) = delete;
    // A copy with its own identity (changes to it leave the original alone).
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

    const std::string& Name() const { return name; }
    uint32_t Id() const { return id; }
    ShaderKind Shader() const { return shader; }
    void SetShader(ShaderKind value) { shader = value; }

    Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }
    const std::shared_ptr<Texture>& MainTexture() const { return mainTexture; }
    void SetMainTexture(std::shared_ptr<Texture> texture) { mainTexture = std::move(texture); }
    // UV = uv * scale + offset, in texture units.
    Vector2 MainTextureOffset() const { return mainOffset; }
    void SetMainTextureOffset(Vector2 value) { mainOffset = value; }
    Vector2 MainTextureScale() const { return mainScale; }
    void SetMainTextureScale(Vector2 value) { mainScale = value; }

    // By name; "_MainTex" is the main texture. Unknown names read as null.
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    void SetTextureOffset(std::string_view name, Vector2 offset);
    Vector2 GetTextureOffset(std::string_view name) const;
    // Floats and colours by name; "_Color" is the colour. Unknown names read as 0 / clear.
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetColor(std::string_view name, Color value);
    Color GetColor(std::string_view name) const;
    bool HasProperty(std::string_view name) const;

    BlendMode Blend() const { return blend; }
    void SetBlend(BlendMode value) { blend = value; }
    CullMode Cull() const { return cull; }
    void SetCull(CullMode value) { cull = value; }
    // Transparent materials do not write depth unless asked.
    bool DepthWrite() const { return depthWrite.value_or(blend == BlendMode::Opaque); }
    void SetDepthWrite(bool value) { depthWrite = value; }
    // Queues below 2500 draw in the opaque pass (front to back within a batch), from 2500 on
    // in the transparent pass (back to front). By default 2000 for opaque blending and 3000
    // otherwise.
    int RenderQueue() const { return renderQueue >= 0 ? renderQueue : (blend == BlendMode::Opaque ? 2000 : 3000); }
    void SetRenderQueue(int value) { renderQueue = value; }
    bool IsTransparent() const { return RenderQueue() >= 2500; }
    // Blended at a colour of no alpha without writing depth: every pixel stays as it was (an
    // overlay faded out), so the renderer leaves its draws out.
    bool DrawsNothing() const { return blend != BlendMode::Opaque && color.a <= 0 && !DepthWrite(); }

private:
    struct TextureSlot {
        std::string name;
        std::shared_ptr<Texture> texture;
        Vector2 offset;
    };
    struct Property {
        std::string name;
        Color value;  // a float lives in r
    };
    Property* FindProperty(std::string_view name);
    const Property* FindProperty(std::string_view name) const;

    std::string name;
    uint32_t id;
    ShaderKind shader;
    Color color = Color::White();
    std::shared_ptr<Texture> mainTexture;
    Vector2 mainOffset;
    Vector2 mainScale = Vector2::One();
    std::vector<TextureSlot> textures;
    std::vector<Property> properties;
    BlendMode blend = BlendMode::Opaque;
    CullMode cull = CullMode::Back;
    std::optional<bool> depthWrite;
    int renderQueue = -1;
};
