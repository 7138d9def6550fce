// scenes/look/CharacterMeshes.cpp — the racer's shapes, modelled from spheres, capsules and solids
// of revolution: a chunky, big-headed rider whose silhouette reads from a chase camera.
#include "scenes/look/CharacterMeshes.h"

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Mesh.h"
#include "engine/render/ProceduralMesh.h"
#include "scenes/look/MeshParts.h"

#include <array>
#include <cmath>
#include <functional>
#include <iterator>
#include <map>
#include <string>

namespace {

using Profile = std::initializer_list<Vector2>;

Vector3 Mirror(Vector3 v) { return {-v.x, v.y, v.z}; }

Quaternion Tilt(float x, float y = 0, float z = 0) { return Quaternion::Euler(x, y, z); }

// A point on a ring of radius r about the head's vertical axis at height y; angle 0 is ahead.
Vector3 AroundHead(float degrees, float r, float y) {
    const float a = degrees * Mathf::Deg2Rad;
    return {r * std::sin(a), y, r * std::cos(a)};
}

// A rounded cap over the top of the head, its rim at `rimHeight` (head space).
void Dome(MeshParts& parts, int slot, float rimHeight, float radius) {
    std::vector<Vector2> profile;
    for (int i = 0; i <= 6; ++i) {
        const float t = static_cast<float>(i) / 6;
        const float angle = std::asin(Mathf::Clamp(rimHeight / radius, -1.0f, 1.0f)) * (1 - t) + Mathf::PI / 2 * t;
        profile.emplace_back(i == 6 ? 0 : std::cos(angle) * radius, std::sin(angle) * radius);
    }
    parts.Lathe(slot, profile, Vector3::Zero());
}

MeshParts CapMesh(float budget) {
    MeshParts p(2, budget);
    Dome(p, 0, 0.02f, 0.226f);
    p.Lathe(0, Profile{{0.226f, 0.02f}, {0.228f, 0.05f}}, Vector3::Zero());
    p.Ellipsoid(1, {0, 0.05f, 0.2f}, {0.17f, 0.02f, 0.14f});
    p.Ellipsoid(1, {0, 0.232f, 0}, {0.035f, 0.025f, 0.035f});
    // The strap's opening at the back, the cap's mark when seen from behind.
    p.Ellipsoid(1, {0, 0.06f, -0.222f}, {0.06f, 0.03f, 0.012f});
    return p;
}

MeshParts SnorkelMaskMesh(float budget) {
    MeshParts p(3, budget);
    p.Torus(0, 0.214f, 0.024f, 28, 8, {0, 0.05f, 0}, Tilt(-8));
    p.Ellipsoid(0, {0, 0.05f, 0.19f}, {0.15f, 0.095f, 0.06f});
    p.Ellipsoid(1, {0, 0.05f, 0.218f}, {0.125f, 0.072f, 0.045f});
    p.Capsule(2, {-0.2f, -0.02f, 0.1f}, {-0.235f, 0.36f, -0.02f}, 0.032f);
    p.Capsule(2, {-0.2f, -0.02f, 0.1f}, {-0.08f, -0.1f, 0.19f}, 0.028f);
    p.Ellipsoid(2, {-0.235f, 0.38f, -0.02f}, {0.05f, 0.03f, 0.05f});
    return p;
}

MeshParts AfroBandMesh(float budget) {
    MeshParts p(2, budget);
    const Vector3 centre{0, 0.15f, -0.1f};
    p.Ellipsoid(0, centre, {0.3f, 0.26f, 0.26f});
    // Lumps over the surface so the hair reads as curls, not a ball.
    for (int i = 0; i < 10; ++i) {
        const float a = static_cast<float>(i) * 36 + 18;
        if (a > 130 && a < 230) continue;  // none over the face
        const Vector3 at = centre + AroundHead(a + 180, 0.24f, 0.06f * std::sin(static_cast<float>(i) * 1.7f));
        p.Ellipsoid(0, at, Vector3::One() * 0.12f);
    }
    p.Ellipsoid(0, centre + Vector3(0, 0.2f, 0), {0.2f, 0.1f, 0.2f});
    p.Torus(1, 0.2f, 0.035f, 28, 8, {0, 0.08f, 0.01f}, Tilt(-12));
    return p;
}

MeshParts PropellerBeanieMesh(float budget) {
    MeshParts p(3, budget);
    Dome(p, 0, 0.06f, 0.224f);
    p.Lathe(0, Profile{{0.224f, 0.03f}, {0.226f, 0.03f}, {0.226f, 0.07f}, {0.224f, 0.07f}}, Vector3::Zero());
    p.Capsule(1, {0, 0.2f, 0}, {0, 0.3f, 0}, 0.016f);
    p.Ellipsoid(1, {0, 0.31f, 0}, {0.03f, 0.02f, 0.03f});
    p.Ellipsoid(1, {0.13f, 0.31f, 0}, {0.13f, 0.008f, 0.035f}, Tilt(0, 0, 8));
    p.Ellipsoid(1, {-0.13f, 0.31f, 0}, {0.13f, 0.008f, 0.035f}, Tilt(0, 0, 8));
    for (const float side : {-1.0f, 1.0f}) {
        p.Torus(2, 0.052f, 0.011f, 20, 6, {0.078f * side, 0.04f, 0.212f}, Tilt(90));
        p.Capsule(2, {0.128f * side, 0.045f, 0.205f}, {0.205f * side, 0.05f, 0.02f}, 0.01f);
    }
    p.Capsule(2, {-0.026f, 0.045f, 0.222f}, {0.026f, 0.045f, 0.222f}, 0.01f);
    return p;
}

MeshParts CaptainHatMesh(float budget) {
    MeshParts p(4, budget);
    p.Lathe(0, Profile{{0.222f, 0.1f}, {0.24f, 0.16f}, {0.265f, 0.22f}, {0.265f, 0.22f}, {0.24f, 0.25f}, {0, 0.26f}},
            Vector3::Zero(), Tilt(-6));
    p.Lathe(1, Profile{{0.222f, 0.02f}, {0.222f, 0.02f}, {0.226f, 0.11f}, {0.226f, 0.11f}, {0.2f, 0.11f}},
            Vector3::Zero(), Tilt(-6));
    p.Ellipsoid(1, {0, 0.045f, 0.2f}, {0.15f, 0.016f, 0.11f}, Tilt(10));
    p.Ellipsoid(2, {0, 0.15f, 0.245f}, {0.045f, 0.035f, 0.015f});
    p.Ellipsoid(3, {0, -0.12f, 0.1f}, {0.18f, 0.14f, 0.13f});
    p.Ellipsoid(3, {0.05f, -0.04f, 0.195f}, {0.065f, 0.022f, 0.03f}, Tilt(0, 0, -12));
    p.Ellipsoid(3, {-0.05f, -0.04f, 0.195f}, {0.065f, 0.022f, 0.03f}, Tilt(0, 0, 12));
    return p;
}

MeshParts SharkHoodMesh(float budget) {
    MeshParts p(3, budget);
    Dome(p, 0, 0.1f, 0.232f);
    p.Ellipsoid(0, {0, -0.02f, -0.07f}, {0.225f, 0.2f, 0.17f});
    // The dorsal fin, swept back.
    p.Cone(1, 16, {0, 0.17f, -0.04f}, Tilt(-30), {0.045f, 0.46f, 0.2f});
    // Teeth along the front of the hood, framing the face like a shark's jaws.
    for (int i = -3; i <= 3; ++i) {
        const Vector3 at = AroundHead(static_cast<float>(i) * 17, 0.205f, 0.115f);
        p.Cone(2, 8, at, Tilt(180), {0.022f, 0.05f, 0.012f});
    }
    return p;
}

MeshParts TiaraMesh(float budget) {
    MeshParts p(3, budget);
    Dome(p, 0, 0.09f, 0.228f);
    p.Ellipsoid(0, {0, -0.03f, -0.07f}, {0.225f, 0.22f, 0.18f});
    p.Capsule(0, {0, 0.16f, -0.2f}, {0, -0.08f, -0.34f}, 0.075f);
    p.Ellipsoid(0, {0, -0.2f, -0.37f}, {0.06f, 0.11f, 0.06f}, Tilt(-25));
    p.Torus(1, 0.2f, 0.016f, 28, 6, {0, 0.14f, 0.02f}, Tilt(-20));
    p.Cone(1, 10, {0, 0.17f, 0.17f}, Tilt(-20), {0.05f, 0.13f, 0.014f});
    for (const float side : {-1.0f, 1.0f}) {
        p.Cone(1, 10, {0.09f * side, 0.17f, 0.15f}, Tilt(-20, 30 * side), {0.035f, 0.08f, 0.012f});
    }
    p.Ellipsoid(2, {0, 0.22f, 0.19f}, Vector3::One() * 0.028f);
    return p;
}

MeshParts FlowerWreathMesh(float budget) {
    MeshParts p(3, budget);
    Dome(p, 0, 0.09f, 0.228f);
    p.Ellipsoid(0, {0, -0.03f, -0.07f}, {0.225f, 0.21f, 0.17f});
    p.Ellipsoid(0, {0.17f, 0.2f, -0.05f}, Vector3::One() * 0.14f);
    p.Ellipsoid(0, {-0.17f, 0.2f, -0.05f}, Vector3::One() * 0.14f);
    // Worn high over the brow, tilted back, so the flowers frame the face rather than cover it.
    p.Torus(1, 0.212f, 0.03f, 28, 8, {0, 0.12f, -0.01f}, Tilt(-14));
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * 45;
        const Vector3 at = AroundHead(a, 0.232f, 0.12f + 0.052f * std::cos(a * Mathf::Deg2Rad)) + Vector3(0, 0, -0.01f);
        p.Ellipsoid(2, at, {0.05f, 0.05f, 0.05f});
    }
    return p;
}

MeshParts LowerBodyMesh(float budget) {
    MeshParts p(2, budget);
    p.Ellipsoid(0, {0, 0.02f, -0.01f}, {0.23f, 0.16f, 0.21f});
    for (const float side : {-1.0f, 1.0f}) {
        const Vector3 hip{0.1f * side, 0.05f, 0.04f};
        const Vector3 knee{0.13f * side, 0.24f, 0.5f};
        const Vector3 ankle{0.15f * side, 0.02f, 0.7f};
        p.Capsule(0, hip, hip + (knee - hip) * 0.75f, 0.1f);
        p.Capsule(1, hip + (knee - hip) * 0.6f, knee, 0.075f);
        p.Capsule(1, knee, ankle, 0.065f);
        p.Ellipsoid(1, ankle + Vector3(0, -0.02f, 0.06f), {0.07f, 0.05f, 0.12f}, Tilt(-20));
    }
    return p;
}

MeshParts UpperBodyMesh(float budget) {
    MeshParts p(1, budget);
    p.Ellipsoid(0, {0, 0.25f, 0}, {0.22f, 0.28f, 0.17f});
    p.Capsule(0, {0, 0.4f, 0}, {0, 0.5f, 0.01f}, 0.075f);
    p.Ellipsoid(0, CharacterMeshes::HeadCentre, Vector3::One() * CharacterMeshes::HeadRadius);
    for (const float side : {-1.0f, 1.0f}) {
        p.Ellipsoid(0, CharacterMeshes::HeadCentre + Vector3(0.205f * side, 0, -0.01f), {0.035f, 0.06f, 0.045f});
    }
    p.Ellipsoid(0, CharacterMeshes::HeadCentre + Vector3(0, -0.01f, 0.21f), {0.04f, 0.035f, 0.04f});
    return p;
}

MeshParts ArmMesh(bool right, float budget) {
    MeshParts p(1, budget);
    const Vector3 elbow{0.13f, -0.2f, 0.06f};
    const Vector3 wrist{0.28f, -0.34f, 0.12f};
    p.Capsule(0, Vector3::Zero(), right ? elbow : Mirror(elbow), 0.075f);
    p.Capsule(0, right ? elbow : Mirror(elbow), right ? wrist : Mirror(wrist), 0.065f);
    const Vector3 hand = wrist + Vector3(0.04f, -0.04f, 0.03f);
    p.Ellipsoid(0, right ? hand : Mirror(hand), {0.07f, 0.05f, 0.08f});
    return p;
}

MeshParts FaceMesh(float budget) {
    MeshParts p(3, budget);
    const Vector3 head = CharacterMeshes::HeadCentre;
    for (const float side : {-1.0f, 1.0f}) {
        p.Ellipsoid(0, head + Vector3(0.08f * side, 0.04f, 0.185f), {0.052f, 0.062f, 0.03f}, Tilt(0, 22 * side));
        p.Ellipsoid(1, head + Vector3(0.082f * side, 0.035f, 0.208f), {0.026f, 0.032f, 0.012f}, Tilt(0, 22 * side));
    }
    p.Ellipsoid(2, head + Vector3(0, -0.095f, 0.182f), {0.055f, 0.016f, 0.016f});
    return p;
}

MeshParts ChestgearMesh(float budget) {
    MeshParts p(1, budget);
    p.Ellipsoid(0, {0, 0.25f, 0}, {0.232f, 0.25f, 0.182f});
    p.Lathe(0, Profile{{0.1f, 0.44f}, {0.085f, 0.5f}}, Vector3::Zero());
    return p;
}

MeshParts CrownMesh(float budget) {
    MeshParts p(2, budget);
    p.Lathe(0, Profile{{0.15f, 0}, {0.15f, 0}, {0.165f, 0.08f}, {0.165f, 0.08f}, {0.14f, 0.08f}, {0.14f, 0.08f}, {0.125f, 0}},
            Vector3::Zero(), Quaternion::Identity(), Vector3::One(), 24);
    for (int i = 0; i < 5; ++i) {
        const Vector3 at = AroundHead(static_cast<float>(i) * 72, 0.15f, 0.075f);
        p.Cone(0, 10, at, Quaternion::Identity(), {0.045f, 0.11f, 0.045f});
        p.Ellipsoid(0, at + Vector3(0, 0.115f, 0), Vector3::One() * 0.025f);
        p.Ellipsoid(1, AroundHead(static_cast<float>(i) * 72 + 36, 0.163f, 0.04f), Vector3::One() * 0.028f);
    }
    return p;
}

MeshParts MarkerMesh(float budget) {
    MeshParts p(1, budget);
    p.Cone(0, 16, {0, 0.2f, 0}, Tilt(180), {0.13f, 0.22f, 0.13f});
    return p;
}

MeshParts RightArmMesh(float budget) { return ArmMesh(true, budget); }
MeshParts LeftArmMesh(float budget) { return ArmMesh(false, budget); }

using Maker = MeshParts (*)(float budget);

// How far from their true surfaces the round parts of a racer's coarser meshes may fall, level
// by level. A renderer takes a level where this covers under a quarter of a pixel: in a phone's
// portrait view the first from about 15 units away, the second from 30 and the last from 60,
// where a racer is a few dozen pixels tall. Parts already within a level's budget at full detail
// (the head and torso, until the last) stay as they are.
constexpr float LevelBudgets[] = {0.005f, 0.01f, 0.02f};

// The mesh at full detail, with its coarser levels of detail, each one that changes a part.
std::shared_ptr<Mesh> WithLevels(Maker make, const std::string& name) {
    std::shared_ptr<Mesh> levels[std::size(LevelBudgets) + 1] = {make(0).Finish(name)};
    float deviations[std::size(LevelBudgets) + 1] = {0};
    size_t count = 1;
    for (const float budget : LevelBudgets) {
        const MeshParts parts = make(budget);
        if (parts.Deviation() <= deviations[count - 1]) continue;  // nothing coarser than the last
        deviations[count] = parts.Deviation();
        levels[count] = parts.Finish(name + ".Level" + std::to_string(count));
        ++count;
    }
    for (size_t i = count - 1; i > 0; --i) levels[i - 1]->SetLevelOfDetail(levels[i], deviations[i]);
    return levels[0];
}

// One shared mesh per maker, its parts put together when it is first drawn or measured.
const std::shared_ptr<Mesh>& Shared(Maker make, const char* name) {
    static std::map<Maker, std::shared_ptr<Mesh>> made;
    auto& mesh = made[make];
    if (!mesh) mesh = std::make_shared<Mesh>(name, [make, name] { return WithLevels(make, name); });
    return mesh;
}

}  // namespace

// The ring keeps its segments at every distance: fewer would move its striped texture's bands.
const std::shared_ptr<Mesh>& CharacterMeshes::Tube() {
    static const std::shared_ptr<Mesh> tube =
        ProceduralMesh::Torus(CharacterMeshes::TubeMajorRadius, CharacterMeshes::TubeMinorRadius, 32, 10);
    return tube;
}
const std::shared_ptr<Mesh>& CharacterMeshes::LowerBody() { return Shared(LowerBodyMesh, "Racer.LowerBody"); }
const std::shared_ptr<Mesh>& CharacterMeshes::UpperBody() { return Shared(UpperBodyMesh, "Racer.UpperBody"); }
const std::shared_ptr<Mesh>& CharacterMeshes::Arm(bool right) {
    return right ? Shared(RightArmMesh, "Racer.RightArm") : Shared(LeftArmMesh, "Racer.LeftArm");
}
const std::shared_ptr<Mesh>& CharacterMeshes::Face() { return Shared(FaceMesh, "Racer.Face"); }
const std::shared_ptr<Mesh>& CharacterMeshes::Chestgear() { return Shared(ChestgearMesh, "Racer.Chestgear"); }
const std::shared_ptr<Mesh>& CharacterMeshes::Crown() { return Shared(CrownMesh, "Racer.Crown"); }
const std::shared_ptr<Mesh>& CharacterMeshes::Marker() { return Shared(MarkerMesh, "Racer.Marker"); }

const std::shared_ptr<Mesh>& CharacterMeshes::Headgear(HeadgearShape shape) {
    static const std::pair<Maker, const char*> shapes[] = {
        {CapMesh, "Headgear.Cap"},
        {SnorkelMaskMesh, "Headgear.SnorkelMask"},
        {AfroBandMesh, "Headgear.AfroBand"},
        {PropellerBeanieMesh, "Headgear.PropellerBeanie"},
        {CaptainHatMesh, "Headgear.CaptainHat"},
        {SharkHoodMesh, "Headgear.SharkHood"},
        {TiaraMesh, "Headgear.Tiara"},
        {FlowerWreathMesh, "Headgear.FlowerWreath"},
    };
    const auto& [make, name] = shapes[static_cast<size_t>(shape)];
    return Shared(make, name);
}
