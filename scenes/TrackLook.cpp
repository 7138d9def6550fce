// scenes/TrackLook.cpp — materials and meshes of the track scenes.
#include "scenes/TrackLook.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/render/ProceduralTexture.h"
#include "engine/render/Texture.h"
#include "race/slidekit/MeshData.h"

#include <map>

namespace {

// Makes the materials and meshes of the track scenes and hangs them on game objects. Materials
// live in the one Looks object behind L() and prop meshes in the map inside Shared; both are made
// on first use and then kept, so a change to one of them shows on every object that uses it. Piece
// meshes and the pool and ground planes are made anew at each call. DressProp looks up a kind's
// list of Parts and draws each with a shared mesh and material.
std::shared_ptr<Material> Water(const char* name, Color tint, Color bands) {
    auto m = std::make_shared<Material>(ShaderKind::Water, name);
    m->SetColor(tint);
    // Bands across the slide, a few per texture repeat (10 units of slide), that roll with the flow.
    m->SetMainTexture(ProceduralTexture::Stripes(64, 64, Color::White(), bands, 4, true));
    m->SetFloat("_Glossiness", 0.7f);
    return m;
}

std::shared_ptr<Material> Lit(const char* name, Color color) {
    auto m = std::make_shared<Material>(ShaderKind::Lit, name);
    m->SetColor(color);
    return m;
}

struct Looks {
    std::shared_ptr<Material> slideWater = Water("SlideWater", Color(0.55f, 0.85f, 1.0f), Color(0.35f, 0.7f, 1.0f));
    std::shared_ptr<Material> slideJump = Water("SlideJump", Color(1.0f, 0.9f, 0.6f), Color(1.0f, 0.6f, 0.25f));
    std::shared_ptr<Material> shell = Lit("SlideShell", Color(0.96f, 0.97f, 1.0f));
    std::shared_ptr<Material> pool = Water("PoolWater", Color(0.2f, 0.85f, 0.8f), Color(0.5f, 0.95f, 0.9f));
    std::shared_ptr<Material> ground = Lit("Ground", Color(0.55f, 0.74f, 0.38f));
    std::map<std::string, std::shared_ptr<Material>> props;

    // The colour counts only on the first call for a name. Tree and Bush both use "Leaf", so parts
    // that share a material name must also give the same colour.
    const std::shared_ptr<Material>& Prop(const std::string& name, Color color) {
        // A new name gets an empty pointer here, filled on the next line. References into a
        // std::map survive later insertions, so the returned one stays valid.
        auto& m = props[name];
        if (!m) m = Lit(name.c_str(), color);
        return m;
    }
};

Looks& L() {
    static Looks looks;
    return looks;
}

// One part of a prop: a shared mesh placed and scaled under the prop's object.
struct Part {
    std::shared_ptr<Mesh> (*make)();
    Vector3 position;
    Vector3 scale;
    // Serves as the key into Looks::Prop and also as the name of the piece's object.
    const char* material;
    Color color;
};

// Keyed by the address of the maker function, so each shape is built once however many props use
// it; the size comes from the part's scale.
const std::shared_ptr<Mesh>& Shared(std::shared_ptr<Mesh> (*make)()) {
    static std::map<std::shared_ptr<Mesh> (*)(), std::shared_ptr<Mesh>> made;
    auto& mesh = made[make];
    if (!mesh) mesh = make();
    return mesh;
}

std::shared_ptr<Mesh> Trunk() { return ProceduralMesh::Cylinder(0.4f, 1, 8); }
std::shared_ptr<Mesh> Blob() { return ProceduralMesh::Sphere(1, 10, 6); }
std::shared_ptr<Mesh> Spike() { return ProceduralMesh::Cone(1, 1, 10); }
std::shared_ptr<Mesh> Block() { return ProceduralMesh::Box(Vector3::One()); }

const Color Bark(0.45f, 0.3f, 0.18f);
const Color Leaf(0.2f, 0.6f, 0.25f);

// Trunks and blocks are placed by their centre and spikes by their base. The Tower's trunk is 14
// high at y 7, so it spans 0 to 14, and its roof starts at 14.
const std::map<std::string, std::vector<Part>>& Props() {
    static const std::map<std::string, std::vector<Part>> props{
        {"Palm", {{Trunk, {0, 4.5f, 0}, {1, 9, 1}, "Bark", Bark}, {Blob, {0, 9.4f, 0}, {2.8f, 1.1f, 2.8f}, "PalmLeaf", Color(0.25f, 0.7f, 0.3f)}}},
        {"Tree", {{Trunk, {0, 2, 0}, {1.2f, 4, 1.2f}, "Bark", Bark}, {Spike, {0, 3, 0}, {3, 8, 3}, "Leaf", Leaf}}},
        {"Rock", {{Blob, {0, 0.6f, 0}, {2.4f, 1.4f, 2}, "Rock", Color(0.6f, 0.58f, 0.55f)}}},
        {"Bush", {{Blob, {0, 0.9f, 0}, {1.7f, 1.3f, 1.7f}, "Leaf", Leaf}}},
        {"Hut", {{Block, {0, 1.75f, 0}, {5, 3.5f, 5}, "Wall", Color(0.9f, 0.78f, 0.55f)}, {Spike, {0, 3.5f, 0}, {4.4f, 2.8f, 4.4f}, "Roof", Color(0.75f, 0.3f, 0.2f)}}},
        {"Tower", {{Trunk, {0, 7, 0}, {3.5f, 14, 3.5f}, "Tower", Color(0.97f, 0.97f, 0.95f)}, {Spike, {0, 14, 0}, {2.2f, 3, 2.2f}, "Roof", Color(0.75f, 0.3f, 0.2f)}}},
    };
    return props;
}

}  // namespace

std::shared_ptr<Mesh> TrackLook::PieceMesh(const MeshData& data, const std::string& name) {
    auto mesh = std::make_shared<Mesh>(name);
    mesh->SetVertices(data.Vertices);
    mesh->SetNormals(data.Normals);
    // Uv2 goes into set 0 and Uv into set 1, since the main texture's bands must follow the
    // flowing-water coordinates. Swapping them would break the flow pattern.
    mesh->SetUVs(0, data.Uv2);
    mesh->SetUVs(1, data.Uv);
    mesh->SetSubMeshCount(2);
    mesh->SetTriangles(data.Triangles, 0);
    mesh->SetTriangles(data.ShellTriangles, 1);
    return mesh;
}

// The order must match PieceMesh: water first, shell second. A name other than "SlideJump" gets
// the ordinary slide water.
std::vector<std::shared_ptr<Material>> TrackLook::PieceMaterials(const std::string& material) {
    return {material == "SlideJump" ? L().slideJump : L().slideWater, L().shell};
}

// With size.y 40 the local z is 40 / 2 - 6 = 14, so the water reaches from 6 behind the pool's
// origin to 34 ahead of it.
void TrackLook::AddPoolWater(Transform& pool, Vector2 size) {
    GameObject* water = GameObject::Create("Water", &pool);
    // Starts a little behind the slide's end, so the last piece runs out over the water.
    water->GetTransform().SetLocalPosition({0, 0, size.y / 2 - 6});
    auto* renderer = water->AddComponent<MeshRenderer>();
    renderer->SetMesh(ProceduralMesh::Plane(size.x, size.y, 8, 8));
    renderer->SetMaterial(L().pool);
}

// The centre's y is a world z. The position is set in world space, so the parent's own pose does
// not shift the ground, and the plane's side is twice the extent.
void TrackLook::AddGround(Transform& parent, Vector2 centre, float extent, float level) {
    GameObject* ground = GameObject::Create("Ground", &parent);
    ground->GetTransform().SetPosition({centre.x, level, centre.y});
    auto* renderer = ground->AddComponent<MeshRenderer>();
    renderer->SetMesh(ProceduralMesh::Plane(extent * 2, extent * 2, 24, 24));
    renderer->SetMaterial(L().ground);
}

void TrackLook::DressProp(GameObject& prop, const std::string& kind) {
    const auto found = Props().find(kind);
    // The fallback uses at(), so the table must keep its "Rock" entry or an unknown kind would
    // throw.
    const std::vector<Part>& parts = found != Props().end() ? found->second : Props().at("Rock");
    for (const Part& part : parts) {
        GameObject* piece = GameObject::Create(part.material, &prop.GetTransform());
        piece->GetTransform().SetLocalPosition(part.position);
        piece->GetTransform().SetLocalScale(part.scale);
        auto* renderer = piece->AddComponent<MeshRenderer>();
        renderer->SetMesh(Shared(part.make));
        renderer->SetMaterial(L().Prop(part.material, part.color));
    }
}
