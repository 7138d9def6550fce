// scenes/look/RaceLook.cpp — meshes, materials and effects of racers, ramps and boosters.
#include "scenes/look/RaceLook.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/render/ProceduralTexture.h"
#include "race/Movement.h"
#include "race/SpeedBoosterArrowPlacer.h"
#include "scenes/look/EffectLibrary.h"

#include <fmt/format.h>

namespace {

// Builds the objects that show a racer's effects, a ramp and a booster, on top of transforms the
// caller already has. Meshes, textures and materials live in one Looks instance, made when L() is
// first called, and Part hangs a mesh and material from it under a parent. AddRampLook and
// AddBoosterLook put their parts under a new "Look" child and return that child. AddRacerEffects
// takes its particle systems from EffectLibrary and records them in the racer's MovementSettings.
constexpr float RampWidth = 3;
constexpr float RampHeight = 2.6f;
constexpr float RampLength = 4;
constexpr float PadWidth = 2.8f;
constexpr float PadLength = 3.6f;

// Sets what the materials here have in common; a texture or a culling mode is added by the
// initialisers that need one.
std::shared_ptr<Material> Make(ShaderKind shader, const char* name, Color color, BlendMode blend = BlendMode::Opaque) {
    auto m = std::make_shared<Material>(shader, name);
    m->SetColor(color);
    m->SetBlend(blend);
    return m;
}

struct Looks {
    std::shared_ptr<Mesh> wedge = ProceduralMesh::Wedge(RampWidth, RampHeight, RampLength);
    std::shared_ptr<Mesh> block = ProceduralMesh::Box(Vector3::One());
    std::shared_ptr<Mesh> quad = ProceduralMesh::Quad(1, 1);
    // Has to stay declared above glow: members are initialised in declaration order, and glow's
    // initialiser reads this pointer through the captured this.
    std::shared_ptr<Texture> softDisc = ProceduralTexture::RadialDisc(64, Color::White(), 0.8f);

    std::shared_ptr<Material> ramp = [] {
        auto m = Make(ShaderKind::Lit, "Ramp", Color::White());
        m->SetMainTexture(ProceduralTexture::Stripes(64, 64, Color(1, 0.55f, 0.12f), Color(1, 0.85f, 0.3f), 4, true));
        return m;
    }();
    std::shared_ptr<Material> pad = Make(ShaderKind::Unlit, "BoosterPad", Color(0.1f, 0.85f, 1));
    std::shared_ptr<Material> glow = [this] {
        auto m = Make(ShaderKind::Unlit, "BoosterGlow", Color(0.4f, 1, 1, 0.8f), BlendMode::Additive);
        m->SetMainTexture(softDisc);
        // With culling off the flat quad shows from either side, whichever way its face points
        // once it is turned onto the pad.
        m->SetCull(CullMode::Off);
        return m;
    }();
    std::shared_ptr<Material> chevron = Make(ShaderKind::Unlit, "BoosterChevron", Color(1, 0.92f, 0.2f));
};

// A function-local static, so nothing is built during program start-up, and every later call gets
// the same instance.
Looks& L() {
    static Looks looks;
    return looks;
}

// Position, scale and rotation are local to the parent. The defaults leave the mesh at its own
// size and unturned.
GameObject& Part(const char* name, Transform& parent, const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material,
                 const Vector3& position, const Vector3& scale = Vector3::One(), const Quaternion& rotation = Quaternion::Identity()) {
    GameObject* part = GameObject::Create(name, &parent);
    part->GetTransform().SetLocalPositionAndRotation(position, rotation);
    part->GetTransform().SetLocalScale(scale);
    auto* renderer = part->AddComponent<MeshRenderer>();
    renderer->SetMesh(mesh);
    renderer->SetMaterial(material);
    return *part;
}

}  // namespace

void RaceLook::AddRacerEffects(GameObject& racer, GameObject& tube, MovementSettings& settings) {
    // The movement turns the tube with its z along the surface normal; the effects stand the
    // usual way up on it (y up, z ahead): spray thrown up behind it, the puff of a hit from behind.
    GameObject* upright = GameObject::Create("Effects", &tube.GetTransform());
    // The offset is read once, here, so settings.tubeRotationOffset must hold its final value
    // before this call; a later change would leave the effects tilted.
    upright->GetTransform().SetLocalRotation(Quaternion::Inverse(settings.tubeRotationOffset));
    GameObject* spray = GameObject::Create("Spray", &upright->GetTransform());
    spray->GetTransform().SetLocalPosition({0, 0.15f, -0.6f});
    GameObject* puff = GameObject::Create("BackBump", &upright->GetTransform());
    puff->GetTransform().SetLocalPosition({0, 0.6f, -0.5f});
    // Path movement lays the two wakes beside the tube each frame.
    EffectLibrary::AddTrail(*GameObject::Create("TrailLeft", &racer.GetTransform()), "wake");
    EffectLibrary::AddTrail(*GameObject::Create("TrailRight", &racer.GetTransform()), "wake");
    settings.tube = &tube;
    // Cleared first, so systems already listed in the settings are replaced by the new ones and
    // not added to.
    settings.trailParticleSystems.clear();
    for (ParticleSystem* system : EffectLibrary::AddSystems(*spray, "spray")) {
        // The spray is started here, while the back-bump systems further down are handed over
        // without being played.
        system->Play(false);
        settings.trailParticleSystems.emplace_back(system);
    }
    const std::vector<ParticleSystem*> bursts = EffectLibrary::AddSystems(*puff, "backBump");
    // The settings hold a single system, so the first one stands for the effect. The empty check
    // is needed because front() on an empty vector is undefined.
    settings.backBumpParticleSystem = bursts.empty() ? nullptr : bursts.front();
    settings.isBackBumpParticleEffect = true;
}

Transform& RaceLook::AddRampLook(Transform& ramp) {
    GameObject* look = GameObject::Create("Look", &ramp);
    Part("Wedge", look->GetTransform(), L().wedge, L().ramp, Vector3::Zero());
    return look->GetTransform();
}

const Prefab& RaceLook::BoosterArrow() {
    // Static because AddBoosterLook stores this prefab's address in its placers, so it has to
    // outlive them.
    static const Prefab arrow("SpeedBoosterArrow", [](GameObject& root) {
        Transform& t = root.GetTransform();
        // Two bars meeting at the tip (0, -0.5), thin along z.
        Part("Left", t, L().block, L().chevron, {-0.45f, 0, 0}, {0.32f, 1.35f, 0.08f}, Quaternion::Euler(0, 0, 45));
        // Mirrors the left bar. Half of 1.35 turned by 45 degrees reaches about 0.48 along x and
        // y, so from a centre at 0.45 the lower end lands near (-0.03, -0.48), just past the
        // middle, and the two bars overlap at the tip.
        Part("Right", t, L().block, L().chevron, {0.45f, 0, 0}, {0.32f, 1.35f, 0.08f}, Quaternion::Euler(0, 0, -45));
    });
    return arrow;
}

Transform& RaceLook::AddBoosterLook(Transform& booster) {
    GameObject* look = GameObject::Create("Look", &booster);
    Transform& t = look->GetTransform();
    // Lifted by half its 0.08 thickness, so the underside rests at height 0 and the top at 0.08,
    // below the arrows at 0.1 and the glow at 0.12.
    Part("Pad", t, L().block, L().pad, {0, 0.04f, 0}, {PadWidth, 0.08f, PadLength});
    // The quad stands in its xy plane, so the 90 degree turn lays it flat and its y scale becomes
    // length along z. It measures 4.2 by 5.04 against the pad's 2.8 by 3.6, which leaves a halo
    // round the edge.
    Part("Glow", t, L().quad, L().glow, {0, 0.12f, 0}, {PadWidth * 1.5f, PadLength * 1.4f, 1}, Quaternion::Euler(90, 0, 0));
    for (int i = 0; i < 3; ++i) {
        GameObject* placerObject = GameObject::Create(fmt::format("ArrowPlacer {}", i + 1), &t);
        auto* placer = placerObject->AddComponent<SpeedBoosterArrowPlacer>();
        placer->speedBoosterArrow = &BoosterArrow();
        // Gives z = -1.1, 0 and 1.1 for i = 0, 1 and 2, evenly spaced about the middle and within
        // the pad's half length of 1.8.
        placer->localPosition = {0, 0.1f, -1.1f + 1.1f * static_cast<float>(i)};
        placer->localScale = Vector3::One();
        placer->PlaceArrow(t);
    }
    return t;
}
