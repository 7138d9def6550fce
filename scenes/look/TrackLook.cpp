// scenes/look/TrackLook.cpp — materials and meshes of the track scenes.
#include "scenes/look/TrackLook.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshTiles.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "race/FogCuller.h"
#include "race/TextureRoller.h"
#include "race/slidekit/MeshData.h"
#include "race/slidekit/SlideCrossSection.h"
#include "scenes/look/LookMath.h"
#include "scenes/look/LookTextures.h"
#include "scenes/look/LowPolyMesh.h"
#include "scenes/look/WorldLook.h"

#include <map>

namespace {

std::shared_ptr<Material> WaterMaterial(const char* name, Color tint, const std::shared_ptr<Texture>& texture, Vector2 tiling) {
    auto m = std::make_shared<Material>(ShaderKind::Water, name);
    m->SetColor(tint);
    m->SetMainTexture(texture);
    m->SetMainTextureScale(tiling);
    m->SetFloat("_Glossiness", 0.75f);
    m->SetFloat("_FlowScale", 1.0f);
    return m;
}

std::shared_ptr<Material> Lit(const char* name) { return std::make_shared<Material>(ShaderKind::Lit, name); }

Color Brightened(Color c, float by) { return Color(c.r * by, c.g * by, c.b * by, c.a); }

// The water's materials of one theme: its tint, and each flows with its own roller.
struct ThemeWater {
    std::shared_ptr<Material> slide;
    std::shared_ptr<Material> jump;
    std::shared_ptr<Material> pool;
    std::shared_ptr<Material> sea;
};

struct Looks {
    // White: the slide's shell, the pool's basin and the scenery take their colours from their vertices.
    std::shared_ptr<Material> shell = [] {
        auto m = Lit("SlideShell");
        // A soft sheen toward the edges keeps the white walls white on their shaded side.
        m->SetColor("_RimColor", Color(0.3f, 0.32f, 0.34f));
        m->SetFloat("_RimPower", 1.6f);
        return m;
    }();
    std::shared_ptr<Material> scenery = Lit("Scenery");
    std::shared_ptr<Material> banner = [] {
        auto m = std::make_shared<Material>(ShaderKind::Unlit, "FinishBanner");
        m->SetMainTexture(LookTextures::Checks());
        m->SetCull(CullMode::Off);
        return m;
    }();
    std::map<const TrackLookTheme*, ThemeWater> waters;

    const ThemeWater& Water(const TrackLookTheme& theme) {
        ThemeWater& w = waters[&theme];
        if (!w.slide) {
            const SlideLook& slide = theme.Slide;
            const Color tint = Brightened(slide.Water, slide.WaterBrightness);
            w.slide = WaterMaterial("SlideWater", tint, LookTextures::SlideWater(), Vector2::One());
            w.jump = WaterMaterial("SlideJump", tint, LookTextures::SlideWater(), Vector2::One());
            w.pool = WaterMaterial("PoolWater", theme.Pool.Water, LookTextures::Ripples(), {4, 5});
            w.sea = WaterMaterial("Sea", theme.Sea, LookTextures::Ripples(), {160, 160});
        }
        return w;
    }
};

Looks& L() {
    static Looks looks;
    return looks;
}

// How far up the walls the water reaches, degrees round the cross-section from the bottom.
constexpr float WallDegrees = 62;

float InnerDegrees(int slot) {
    return Mathf::Abs(SlideCrossSection::InnerStepDegrees * static_cast<float>(slot - SlideCrossSection::CenterVertex));
}

bool IsWall(uint32_t vertex) {
    const int slot = static_cast<int>(vertex % SlideCrossSection::RingVertexCount);
    return slot >= SlideCrossSection::OuterVertexCount && InnerDegrees(slot) > WallDegrees;
}

// The colour of ring vertex `slot` (0 ... RingVertexCount - 1) of a piece.
Color RingColor(int slot, bool isJump, const SlideLook& s) {
    using C = SlideCrossSection;
    if (slot < C::OuterVertexCount) {
        const float degrees = C::LipDegrees - 2 * C::LipDegrees * static_cast<float>(slot) / (C::OuterVertexCount - 1);
        const float away = Mathf::Abs(degrees);
        // A band low on the outside, seen from the side; from above the shell shows white.
        return away > 18 && away < 48 ? s.Stripe : s.Shell;
    }
    const float degrees = InnerDegrees(slot);
    if (degrees > WallDegrees) return s.Lip;
    const Color bottom = isJump ? s.Jump : s.WaterBottom;
    const Color wall = isJump ? Color::Lerp(s.Jump, Color::White(), 0.45f) : s.WaterWall;
    return Color::Lerp(bottom, wall, LookMath::Smoothstep(20, WallDegrees, degrees));
}

// One piece of the pool's border: a box from `a` to `b` (corners, pool space).
void Slab(LowPolyMesh& mesh, const Vector3& a, const Vector3& b, Color color) {
    mesh.Box(Matrix4x4::TRS((a + b) / 2, Quaternion::Identity(), Vector3::Max(b - a, a - b)), color);
}

std::shared_ptr<Mesh> PoolBasin(Vector2 size, float start, const PoolLook& look) {
    LowPolyMesh mesh;
    const float w = size.x / 2, z0 = start, z1 = start + size.y;
    const float rim = 1.3f, deck = 7;
    const float top = 0.35f, deckTop = 0.2f, floor = -3;
    // The coping right round the water, then the deck beyond it, down to the ground.
    Slab(mesh, {-w - rim, floor, z0 - rim}, {w + rim, top, z0}, look.Rim);
    Slab(mesh, {-w - rim, floor, z1}, {w + rim, top, z1 + rim}, look.Rim);
    Slab(mesh, {-w - rim, floor, z0}, {-w, top, z1}, look.Rim);
    Slab(mesh, {w, floor, z0}, {w + rim, top, z1}, look.Rim);
    const float o = rim + deck;
    Slab(mesh, {-w - o, floor, z0 - o}, {w + o, deckTop, z0 - rim}, look.Deck);
    Slab(mesh, {-w - o, floor, z1 + rim}, {w + o, deckTop, z1 + o}, look.Deck);
    Slab(mesh, {-w - o, floor, z0 - rim}, {-w - rim, deckTop, z1 + rim}, look.Deck);
    Slab(mesh, {w + rim, floor, z0 - rim}, {w + o, deckTop, z1 + rim}, look.Deck);
    // Loungers and parasols along the deck's long sides.
    for (float z = z0 + 6; z < z1 - 4; z += 9) {
        for (const float side : {-1.0f, 1.0f}) {
            const float x = side * (w + rim + deck * 0.55f);
            Slab(mesh, {x - 0.9f, deckTop, z - 2.2f}, {x + 0.9f, deckTop + 0.5f, z + 2.2f}, Color(1, 1, 1, 1));
            mesh.Prism(Matrix4x4::TRS({x + side * 1.8f, deckTop, z + 2.5f}, Quaternion::Identity(), Vector3::One()), 0.08f, 0.08f, 2.6f, 4,
                       Color(0.9f, 0.9f, 0.9f, 1));
            const Color shade = static_cast<int>(z) % 2 ? Color(1, 0.35f, 0.3f, 1) : Color(1, 0.8f, 0.2f, 1);
            mesh.Prism(Matrix4x4::TRS({x + side * 1.8f, deckTop + 2.2f, z + 2.5f}, Quaternion::Identity(), Vector3::One()), 1.9f, 0, 0.8f, 8, shade);
        }
    }
    return mesh.ToMesh("PoolBasin");
}

std::shared_ptr<Mesh> ArchPosts() {
    LowPolyMesh mesh;
    const float x = SlideCrossSection::HalfWidth + 1.2f;
    const Color post(1, 1, 1, 1), cap(1, 0.35f, 0.3f, 1);
    for (const float side : {-1.0f, 1.0f}) {
        mesh.Prism(Matrix4x4::TRS({side * x, -1, 0}, Quaternion::Identity(), Vector3::One()), 0.45f, 0.4f, 11.5f, 8, post);
        mesh.Blob(Matrix4x4::TRS({side * x, 10.8f, 0}, Quaternion::Identity(), Vector3::One() * 0.7f), 8, 4, 0, 1, cap);
    }
    return mesh.ToMesh("FinishArch");
}

MeshRenderer& Draw(Transform& parent, const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) {
    GameObject* object = GameObject::Create(name, &parent);
    auto* renderer = object->AddComponent<MeshRenderer>();
    renderer->SetMesh(std::move(mesh));
    renderer->SetMaterial(std::move(material));
    return *renderer;
}

}  // namespace

std::shared_ptr<Mesh> TrackLook::PieceMesh(const MeshData& data, const std::string& name, bool isJump,
                                           const SlideLook& look) {
    auto mesh = std::make_shared<Mesh>(name);
    mesh->SetVertices(data.Vertices);
    mesh->SetNormals(data.Normals);
    mesh->SetUVs(0, data.Uv2);
    mesh->SetUVs(1, data.Uv);
    if (data.VertexCount() % SlideCrossSection::RingVertexCount == 0) {
        std::vector<Color> colors(data.VertexCount());
        for (size_t i = 0; i < colors.size(); ++i) colors[i] = RingColor(static_cast<int>(i % SlideCrossSection::RingVertexCount), isJump, look);
        mesh->SetColors(colors);
    }
    // The water runs up the walls to WallDegrees; above it the inside is the white shell too.
    std::vector<uint32_t> water, shell = data.ShellTriangles;
    water.reserve(data.Triangles.size());
    for (size_t t = 0; t + 2 < data.Triangles.size(); t += 3) {
        const uint32_t* tri = &data.Triangles[t];
        const bool high = IsWall(tri[0]) && IsWall(tri[1]) && IsWall(tri[2]);
        (high ? shell : water).insert((high ? shell : water).end(), tri, tri + 3);
    }
    mesh->SetSubMeshCount(2);
    mesh->SetTriangles(water, 0);
    mesh->SetTriangles(shell, 1);
    return mesh;
}

std::vector<std::shared_ptr<Material>> TrackLook::PieceMaterials(const std::string& material, const TrackLookTheme& theme) {
    const ThemeWater& water = L().Water(theme);
    return {material == "SlideJump" ? water.jump : water.slide, L().shell};
}

void TrackLook::AddWaterFlow(GameObject& object, const TrackLookTheme& theme) {
    const ThemeWater& water = L().Water(theme);
    const std::pair<std::shared_ptr<Material>, float> flows[] = {
        {water.slide, theme.Slide.FlowSpeed}, {water.jump, theme.Slide.FlowSpeed},
        {water.pool, theme.Pool.FlowSpeed}, {water.sea, theme.SeaFlowSpeed}};
    for (const auto& [material, speed] : flows) {
        auto* roller = object.AddComponent<TextureRoller>();
        roller->SetMaterial(material);
        roller->SetOffset(speed);
    }
}

void TrackLook::AddPool(Transform& pool, Vector2 size, const TrackLookTheme& theme) {
    // Starts a little behind the slide's end, so the last piece runs out over the water.
    const float start = -6;
    Draw(pool, "Water", ProceduralMesh::Plane(size.x, size.y, 8, 8), L().Water(theme).pool)
        .GetTransform()
        .SetLocalPosition({0, 0, start + size.y / 2});
    Draw(pool, "Basin", PoolBasin(size, start, theme.Pool), L().scenery);
}

void TrackLook::AddLandscape(Transform& parent, const SceneryBuilder::Result& scenery, const TrackLookTheme& theme) {
    GameObject* group = GameObject::Create("Scenery", &parent);
    std::vector<Ref<Renderer>> chunks;
    for (const std::shared_ptr<Mesh>& chunk : scenery.Chunks) chunks.emplace_back(&Draw(group->GetTransform(), "Chunk", chunk, L().scenery));
    group->AddComponent<FogCuller>()->SetRenderers(std::move(chunks));
    // The sea reaches well past the fog, so the horizon is water and sky only. It is drawn in
    // squares of eight by eight cells, so those behind the camera or past its far plane are left
    // out rather than transformed every frame.
    const float across = scenery.IslandRadius * 2 + 4000;
    static std::map<int, std::vector<std::shared_ptr<Mesh>>> seas;  // by size, shared by every load
    std::vector<std::shared_ptr<Mesh>>& sea = seas[static_cast<int>(across)];
    if (sea.empty()) sea = MeshTiles::Split(*ProceduralMesh::Plane(across, across, 48, 48), across / 6);
    for (const std::shared_ptr<Mesh>& square : sea) {
        Draw(group->GetTransform(), "Sea", square, L().Water(theme).sea).GetTransform().SetPosition(scenery.IslandCentre);
    }
}

void TrackLook::AddFinishArch(Transform& finishLine) {
    static const std::shared_ptr<Mesh> posts = ArchPosts();
    static const std::shared_ptr<Mesh> banner = ProceduralMesh::Quad(2 * SlideCrossSection::HalfWidth + 2.4f, 1.6f);
    Draw(finishLine, "Posts", posts, L().scenery);
    Draw(finishLine, "Banner", banner, L().banner).GetTransform().SetLocalPosition({0, 9.6f, 0});
}

void TrackLook::ApplyAtmosphere(Transform& parent, const TrackLookTheme& theme) {
    RenderSettings::SetSkyZenithColor(theme.SkyZenith);
    RenderSettings::SetSkyHorizonColor(theme.SkyHorizon);
    RenderSettings::SetSkyGroundColor(theme.SkyBelow);
    RenderSettings::SetSunSize(theme.SunSize);
    RenderSettings::SetAmbientSkyColor(theme.AmbientSky);
    RenderSettings::SetAmbientGroundColor(theme.AmbientGround);
    RenderSettings::SetFog(true);
    RenderSettings::SetFogColor(theme.FogColor);
    GameObject* sun = GameObject::Create("Sun", &parent);
    sun->GetTransform().SetRotation(Quaternion::Euler(theme.SunAngles.x, theme.SunAngles.y, 0));
    sun->AddComponent<Light>()->SetColor(theme.SunColor);
}
