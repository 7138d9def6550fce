// engine/render/Material.cpp — properties by name.
#include "engine/render/Material.h"

#include "engine/render/GpuResources.h"
#include "engine/render/Texture.h"

#include <algorithm>

// Keeps a surface's settings, with two stores searched by name: texture slots, and properties
// holding floats and colours alike. The names "_MainTex" and "_Color" are diverted to dedicated
// fields before any search, so the named and the direct accessors see the same value. Setters add
// an entry when the name is new, while getters fall back to a default and add nothing.
Material::Material(ShaderKind kind, std::string materialName)
    : name(std::move(materialName)), id(GpuResources::NextId()), shader(kind) {}

// The copy takes a fresh id but shares the texture objects, since only the pointers are copied. A
// new field must be added to this list by hand, or copies silently get its default.
Material::Material(const Material& o)
    : name(o.name),
      id(GpuResources::NextId()),
      shader(o.shader),
      color(o.color),
      mainTexture(o.mainTexture),
      mainOffset(o.mainOffset),
      mainScale(o.mainScale),
      textures(o.textures),
      properties(o.properties),
      blend(o.blend),
      cull(o.cull),
      depthWrite(o.depthWrite),
      renderQueue(o.renderQueue) {}

void Material::SetTexture(std::string_view slot, std::shared_ptr<Texture> texture) {
    if (slot == "_MainTex") {
        mainTexture = std::move(texture);
        return;
    }
    auto it = std::find_if(textures.begin(), textures.end(), [&](const TextureSlot& t) { return t.name == slot; });
    if (it != textures.end()) {
        // Only the texture changes; an offset set earlier for this slot stays.
        it->texture = std::move(texture);
    } else {
        textures.push_back({std::string(slot), std::move(texture), {}});
    }
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view slot) const {
    if (slot == "_MainTex") return mainTexture;
    auto it = std::find_if(textures.begin(), textures.end(), [&](const TextureSlot& t) { return t.name == slot; });
    return it != textures.end() ? it->texture : nullptr;
}

void Material::SetTextureOffset(std::string_view slot, Vector2 offset) {
    if (slot == "_MainTex") {
        mainOffset = offset;
        return;
    }
    auto it = std::find_if(textures.begin(), textures.end(), [&](const TextureSlot& t) { return t.name == slot; });
    if (it != textures.end()) {
        it->offset = offset;
    } else {
        // The offset may come before the texture: the slot is made with a null texture, which a
        // later SetTexture fills in.
        textures.push_back({std::string(slot), nullptr, offset});
    }
}

Vector2 Material::GetTextureOffset(std::string_view slot) const {
    if (slot == "_MainTex") return mainOffset;
    auto it = std::find_if(textures.begin(), textures.end(), [&](const TextureSlot& t) { return t.name == slot; });
    return it != textures.end() ? it->offset : Vector2();
}

Material::Property* Material::FindProperty(std::string_view key) {
    auto it = std::find_if(properties.begin(), properties.end(), [&](const Property& p) { return p.name == key; });
    // Points into the vector, so it is good only until the next property is added.
    return it != properties.end() ? &*it : nullptr;
}

const Material::Property* Material::FindProperty(std::string_view key) const {
    // The cast is harmless because the search changes nothing.
    return const_cast<Material*>(this)->FindProperty(key);
}

// Floats and colours share one entry per name: a float set over a colour replaces all four
// channels, and GetFloat on a colour returns its red.
void Material::SetFloat(std::string_view key, float value) { SetColor(key, Color(value, 0, 0, 0)); }

float Material::GetFloat(std::string_view key) const {
    if (key == "_Color") return color.r;
    const Property* p = FindProperty(key);
    return p ? p->value.r : 0.0f;
}

void Material::SetColor(std::string_view key, Color value) {
    if (key == "_Color") {
        color = value;
        return;
    }
    if (Property* p = FindProperty(key)) {
        p->value = value;
    } else {
        properties.push_back({std::string(key), value});
    }
}

Color Material::GetColor(std::string_view key) const {
    if (key == "_Color") return color;
    const Property* p = FindProperty(key);
    return p ? p->value : Color::Clear();
}

// The two built-in names count as present even while the main texture is null. Another slot counts
// as soon as it exists, even if it was only given an offset.
bool Material::HasProperty(std::string_view key) const {
    if (key == "_Color" || key == "_MainTex") return true;
    if (FindProperty(key)) return true;
    return std::any_of(textures.begin(), textures.end(), [&](const TextureSlot& t) { return t.name == key; });
}
