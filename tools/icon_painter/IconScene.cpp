// tools/icon_painter/IconScene.cpp — the racer, its water and the camera of the icon.
#include "tools/icon_painter/IconScene.h"

#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/render/RenderSettings.h"
#include "racers/Character.h"
#include "scenes/look/CharacterLook.h"
#include "scenes/look/LookTextures.h"
#include "scenes/look/SkinCatalog.h"
#include "scenes/look/WorldLook.h"

#include <memory>

namespace {

constexpr int SkinIndex = 0;  // the rider every new player starts with
constexpr int TubeIndex = 0;  // and that rider's first tube

// The camera ahead of the racer and above it, looking down at the rider's chest: the tube's
// ring fills most of the width and the water shows all round it.
constexpr Vector3 EyePosition{0, 2.3f, 2.9f};
constexpr Vector3 LookAt{0, 0.62f, 0};
constexpr float FieldOfView = 41;
// Turned a little and leaning into a curve, one arm paddling: a racer on the move.
constexpr float Heading = 28;         // degrees of yaw away from the camera's line
constexpr float Lean = 0.75f;         // the look's sideways blend (0.5 upright)
constexpr float PaddleStroke = 5.5f;  // distance into the paddling cycle, world units

void AddWater() {
    auto water = std::make_shared<Material>(ShaderKind::Water, "IconWater");
    water->SetColor(WorldLook::Get().Pool.Water);
    water->SetMainTexture(LookTextures::Ripples());
    water->SetMainTextureScale({3, 3});
    water->SetFloat("_Glossiness", 0.75f);
    water->SetFloat("_FlowScale", 1.0f);
    auto* renderer = GameObject::Create("Water")->AddComponent<MeshRenderer>();
    renderer->SetMesh(ProceduralMesh::Plane(20, 20));
    renderer->SetMaterial(water);
}

// Rings of foam on the water round the tube: where it sits, and a ripple spreading from it.
void AddFoam() {
    constexpr struct {
        float size;  // the ring texture's ring lies at 0.78 of the half size
        float opacity;
    } rings[] = {{2.1f, 0.85f}, {3.3f, 0.35f}};
    for (const auto& ring : rings) {
        auto foam = std::make_shared<Material>(ShaderKind::Unlit, "IconFoam");
        foam->SetMainTexture(LookTextures::Particle("ring"));
        foam->SetColor(Color(1, 1, 1, ring.opacity));
        foam->SetBlend(BlendMode::Alpha);
        GameObject* object = GameObject::Create("Foam");
        object->GetTransform().SetPosition({0, 0.01f, 0});
        auto* renderer = object->AddComponent<MeshRenderer>();
        renderer->SetMesh(ProceduralMesh::Plane(ring.size, ring.size));
        renderer->SetMaterial(foam);
    }
}

void AddSun() {
    GameObject* sun = GameObject::Create("Sun");
    sun->GetTransform().SetEulerAngles({55, 150, 0});  // from behind the camera's right shoulder
    sun->AddComponent<Light>()->SetColor(Color(1.0f, 0.97f, 0.9f));
    RenderSettings::SetFog(false);
}

void AddCamera() {
    GameObject* eye = GameObject::Create("Camera");
    auto* camera = eye->AddComponent<Camera>();
    camera->SetClipPlanes(0.1f, 100);
    camera->SetFieldOfView(FieldOfView);
    eye->GetTransform().SetPosition(EyePosition);
    eye->GetTransform().LookAt(LookAt);
}

}  // namespace

bool IconScene::Build() {
    const SkinCatalog* catalog = SkinCatalog::Load();
    if (!catalog) return false;
    AddWater();
    AddFoam();
    AddSun();
    CharacterLook look = CharacterLook::Build(*GameObject::Create("Racer"), {true});
    // Upright on flat water, facing the camera along +z (the look undoes the slide's turn of the tube).
    look.Tube->GetTransform().SetRotation(Quaternion::Euler(0, Heading, 0) * CharacterLookOptions().TubeRotationOffset);
    look.Animator->SetFloat("HorizontalBlend", Lean);
    look.Animator->SetFloat("Speed", PaddleStroke);
    look.Character->SetCharacterSkin(catalog->Skins[SkinIndex].Initialize(TubeIndex, false));
    AddCamera();
    return true;
}
