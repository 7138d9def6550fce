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
#include <map>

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

std::shared_ptr<Mesh> CapMesh() {
    MeshParts p(2);
    Dome(p, 0, 0.02f, 0.226f);
    p.Lathe(0, Profile{{0.226f, 0.02f}, {0.228f, 0.05f}}, Vector3::Zero());
    p.Ellipsoid(1, {0, 0.05f, 0.2f}, {0.17f, 0.02f, 0.14f});
    p.Ellipsoid(1, {0, 0.232f, 0}, {0.035f, 0.025f, 0.035f});
    // The strap's opening at the back, the cap's mark when seen from behind.
    p.Ellipsoid(1, {0, 0.06f, -0.222f}, {0.06f, 0.03f, 0.012f});
    return p.Finish("Headgear.Cap");
}

std::shared_ptr<Mesh> SnorkelMaskMesh() {
    MeshParts p(3);
    p.Add(0, *ProceduralMesh::Torus(0.214f, 0.024f, 28, 8), {0, 0.05f, 0}, Tilt(-8));
    p.Ellipsoid(0, {0, 0.05f, 0.19f}, {0.15f, 0.095f, 0.06f});
    p.Ellipsoid(1, {0, 0.05f, 0.218f}, {0.125f, 0.072f, 0.045f});
    p.Capsule(2, {-0.2f, -0.02f, 0.1f}, {-0.235f, 0.36f, -0.02f}, 0.032f);
    p.Capsule(2, {-0.2f, -0.02f, 0.1f}, {-0.08f, -0.1f, 0.19f}, 0.028f);
    p.Ellipsoid(2, {-0.235f, 0.38f, -0.02f}, {0.05f, 0.03f, 0.05f});
    return p.Finish("Headgear.SnorkelMask");
}

std::shared_ptr<Mesh> AfroBandMesh() {
    MeshParts p(2);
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
    p.Add(1, *ProceduralMesh::Torus(0.2f, 0.035f, 28, 8), {0, 0.08f, 0.01f}, Tilt(-12));
    return p.Finish("Headgear.AfroBand");
}

std::shared_ptr<Mesh> PropellerBeanieMesh() {
    MeshParts p(3);
    Dome(p, 0, 0.06f, 0.224f);
    p.Lathe(0, Profile{{0.224f, 0.03f}, {0.226f, 0.03f}, {0.226f, 0.07f}, {0.224f, 0.07f}}, Vector3::Zero());
    p.Capsule(1, {0, 0.2f, 0}, {0, 0.3f, 0}, 0.016f);
    p.Ellipsoid(1, {0, 0.31f, 0}, {0.03f, 0.02f, 0.03f});
    p.Ellipsoid(1, {0.13f, 0.31f, 0}, {0.13f, 0.008f, 0.035f}, Tilt(0, 0, 8));
    p.Ellipsoid(1, {-0.13f, 0.31f, 0}, {0.13f, 0.008f, 0.035f}, Tilt(0, 0, 8));
    for (const float side : {-1.0f, 1.0f}) {
        p.Add(2, *ProceduralMesh::Torus(0.052f, 0.011f, 20, 6), {0.078f * side, 0.04f, 0.212f}, Tilt(90));
        p.Capsule(2, {0.128f * side, 0.045f, 0.205f}, {0.205f * side, 0.05f, 0.02f}, 0.01f);
    }
    p.Capsule(2, {-0.026f, 0.045f, 0.222f}, {0.026f, 0.045f, 0.222f}, 0.01f);
    return p.Finish("Headgear.PropellerBeanie");
}

std::shared_ptr<Mesh> CaptainHatMesh() {
    MeshParts p(4);
    p.Lathe(0, Profile{{0.222f, 0.1f}, {0.24f, 0.16f}, {0.265f, 0.22f}, {0.265f, 0.22f}, {0.24f, 0.25f}, {0, 0.26f}},
            Vector3::Zero(), Tilt(-6));
    p.Lathe(1, Profile{{0.222f, 0.02f}, {0.222f, 0.02f}, {0.226f, 0.11f}, {0.226f, 0.11f}, {0.2f, 0.11f}},
            Vector3::Zero(), Tilt(-6));
    p.Ellipsoid(1, {0, 0.045f, 0.2f}, {0.15f, 0.016f, 0.11f}, Tilt(10));
    p.Ellipsoid(2, {0, 0.15f, 0.245f}, {0.045f, 0.035f, 0.015f});
    p.Ellipsoid(3, {0, -0.12f, 0.1f}, {0.18f, 0.14f, 0.13f});
    p.Ellipsoid(3, {0.05f, -0.04f, 0.195f}, {0.065f, 0.022f, 0.03f}, Tilt(0, 0, -12));
    p.Ellipsoid(3, {-0.05f, -0.04f, 0.195f}, {0.065f, 0.022f, 0.03f}, Tilt(0, 0, 12));
    return p.Finish("Headgear.CaptainHat");
}

std::shared_ptr<Mesh> SharkHoodMesh() {
    MeshParts p(3);
    Dome(p, 0, 0.1f, 0.232f);
    p.Ellipsoid(0, {0, -0.02f, -0.07f}, {0.225f, 0.2f, 0.17f});
    // The dorsal fin, swept back.
    p.Add(1, *ProceduralMesh::Cone(1, 1, 16), {0, 0.17f, -0.04f}, Tilt(-30), {0.045f, 0.46f, 0.2f});
    // Teeth along the front of the hood, framing the face like a shark's jaws.
    for (int i = -3; i <= 3; ++i) {
        const Vector3 at = AroundHead(static_cast<float>(i) * 17, 0.205f, 0.115f);
        p.Add(2, *ProceduralMesh::Cone(1, 1, 8), at, Tilt(180), {0.022f, 0.05f, 0.012f});
    }
    return p.Finish("Headgear.SharkHood");
}

std::shared_ptr<Mesh> TiaraMesh() {
    MeshParts p(3);
    Dome(p, 0, 0.09f, 0.228f);
    p.Ellipsoid(0, {0, -0.03f, -0.07f}, {0.225f, 0.22f, 0.18f});
    p.Capsule(0, {0, 0.16f, -0.2f}, {0, -0.08f, -0.34f}, 0.075f);
    p.Ellipsoid(0, {0, -0.2f, -0.37f}, {0.06f, 0.11f, 0.06f}, Tilt(-25));
    p.Add(1, *ProceduralMesh::Torus(0.2f, 0.016f, 28, 6), {0, 0.14f, 0.02f}, Tilt(-20));
    p.Add(1, *ProceduralMesh::Cone(1, 1, 10), {0, 0.17f, 0.17f}, Tilt(-20), {0.05f, 0.13f, 0.014f});
    for (const float side : {-1.0f, 1.0f}) {
        p.Add(1, *ProceduralMesh::Cone(1, 1, 10), {0.09f * side, 0.17f, 0.15f}, Tilt(-20, 30 * side), {0.035f, 0.08f, 0.012f});
    }
    p.Ellipsoid(2, {0, 0.22f, 0.19f}, Vector3::One() * 0.028f);
    return p.Finish("Headgear.Tiara");
}

std::shared_ptr<Mesh> FlowerWreathMesh() {
    MeshParts p(3);
    Dome(p, 0, 0.09f, 0.228f);
    p.Ellipsoid(0, {0, -0.03f, -0.07f}, {0.225f, 0.21f, 0.17f});
    p.Ellipsoid(0, {0.17f, 0.2f, -0.05f}, Vector3::One() * 0.14f);
    p.Ellipsoid(0, {-0.17f, 0.2f, -0.05f}, Vector3::One() * 0.14f);
    // Worn high over the brow, tilted back, so the flowers frame the face rather than cover it.
    p.Add(1, *ProceduralMesh::Torus(0.212f, 0.03f, 28, 8), {0, 0.12f, -0.01f}, Tilt(-14));
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * 45;
        const Vector3 at = AroundHead(a, 0.232f, 0.12f + 0.052f * std::cos(a * Mathf::Deg2Rad)) + Vector3(0, 0, -0.01f);
        p.Ellipsoid(2, at, {0.05f, 0.05f, 0.05f});
    }
    return p.Finish("Headgear.FlowerWreath");
}

std::shared_ptr<Mesh> BuildHeadgear(HeadgearShape shape) {
    switch (shape) {
    case HeadgearShape::Cap: return CapMesh();
    case HeadgearShape::SnorkelMask: return SnorkelMaskMesh();
    case HeadgearShape::AfroBand: return AfroBandMesh();
    case HeadgearShape::PropellerBeanie: return PropellerBeanieMesh();
    case HeadgearShape::CaptainHat: return CaptainHatMesh();
    case HeadgearShape::SharkHood: return SharkHoodMesh();
    case HeadgearShape::Tiara: return TiaraMesh();
    case HeadgearShape::FlowerWreath: return FlowerWreathMesh();
    }
    return CapMesh();
}

std::shared_ptr<Mesh> LowerBodyMesh() {
    MeshParts p(2);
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
    return p.Finish("Racer.LowerBody");
}

std::shared_ptr<Mesh> UpperBodyMesh() {
    MeshParts p(1);
    p.Ellipsoid(0, {0, 0.25f, 0}, {0.22f, 0.28f, 0.17f});
    p.Capsule(0, {0, 0.4f, 0}, {0, 0.5f, 0.01f}, 0.075f);
    p.Ellipsoid(0, CharacterMeshes::HeadCentre, Vector3::One() * CharacterMeshes::HeadRadius);
    for (const float side : {-1.0f, 1.0f}) {
        p.Ellipsoid(0, CharacterMeshes::HeadCentre + Vector3(0.205f * side, 0, -0.01f), {0.035f, 0.06f, 0.045f});
    }
    p.Ellipsoid(0, CharacterMeshes::HeadCentre + Vector3(0, -0.01f, 0.21f), {0.04f, 0.035f, 0.04f});
    return p.Finish("Racer.UpperBody");
}

std::shared_ptr<Mesh> ArmMesh(bool right) {
    MeshParts p(1);
    const Vector3 elbow{0.13f, -0.2f, 0.06f};
    const Vector3 wrist{0.28f, -0.34f, 0.12f};
    p.Capsule(0, Vector3::Zero(), right ? elbow : Mirror(elbow), 0.075f);
    p.Capsule(0, right ? elbow : Mirror(elbow), right ? wrist : Mirror(wrist), 0.065f);
    const Vector3 hand = wrist + Vector3(0.04f, -0.04f, 0.03f);
    p.Ellipsoid(0, right ? hand : Mirror(hand), {0.07f, 0.05f, 0.08f});
    return p.Finish(right ? "Racer.RightArm" : "Racer.LeftArm");
}

std::shared_ptr<Mesh> FaceMesh() {
    MeshParts p(3);
    const Vector3 head = CharacterMeshes::HeadCentre;
    for (const float side : {-1.0f, 1.0f}) {
        p.Ellipsoid(0, head + Vector3(0.08f * side, 0.04f, 0.185f), {0.052f, 0.062f, 0.03f}, Tilt(0, 22 * side));
        p.Ellipsoid(1, head + Vector3(0.082f * side, 0.035f, 0.208f), {0.026f, 0.032f, 0.012f}, Tilt(0, 22 * side));
    }
    p.Ellipsoid(2, head + Vector3(0, -0.095f, 0.182f), {0.055f, 0.016f, 0.016f});
    return p.Finish("Racer.Face");
}

std::shared_ptr<Mesh> ChestgearMesh() {
    MeshParts p(1);
    p.Ellipsoid(0, {0, 0.25f, 0}, {0.232f, 0.25f, 0.182f});
    p.Lathe(0, Profile{{0.1f, 0.44f}, {0.085f, 0.5f}}, Vector3::Zero());
    return p.Finish("Racer.Chestgear");
}

std::shared_ptr<Mesh> CrownMesh() {
    MeshParts p(2);
    p.Lathe(0, Profile{{0.15f, 0}, {0.15f, 0}, {0.165f, 0.08f}, {0.165f, 0.08f}, {0.14f, 0.08f}, {0.14f, 0.08f}, {0.125f, 0}},
            Vector3::Zero(), Quaternion::Identity(), Vector3::One(), 24);
    for (int i = 0; i < 5; ++i) {
        const Vector3 at = AroundHead(static_cast<float>(i) * 72, 0.15f, 0.075f);
        p.Add(0, *ProceduralMesh::Cone(1, 1, 10), at, Quaternion::Identity(), {0.045f, 0.11f, 0.045f});
        p.Ellipsoid(0, at + Vector3(0, 0.115f, 0), Vector3::One() * 0.025f);
        p.Ellipsoid(1, AroundHead(static_cast<float>(i) * 72 + 36, 0.163f, 0.04f), Vector3::One() * 0.028f);
    }
    return p.Finish("Racer.Crown");
}

std::shared_ptr<Mesh> MarkerMesh() {
    MeshParts p(1);
    p.Add(0, *ProceduralMesh::Cone(1, 1, 16), {0, 0.2f, 0}, Tilt(180), {0.13f, 0.22f, 0.13f});
    return p.Finish("Racer.Marker");
}

// One shared mesh per maker, built on first use.
const std::shared_ptr<Mesh>& Shared(std::shared_ptr<Mesh> (*make)()) {
    static std::map<std::shared_ptr<Mesh> (*)(), std::shared_ptr<Mesh>> made;
    auto& mesh = made[make];
    if (!mesh) mesh = make();
    return mesh;
}

std::shared_ptr<Mesh> TubeMesh() {
    return ProceduralMesh::Torus(CharacterMeshes::TubeMajorRadius, CharacterMeshes::TubeMinorRadius, 32, 10);
}
std::shared_ptr<Mesh> RightArmMesh() { return ArmMesh(true); }
std::shared_ptr<Mesh> LeftArmMesh() { return ArmMesh(false); }

}  // namespace

const std::shared_ptr<Mesh>& CharacterMeshes::Tube() { return Shared(TubeMesh); }
const std::shared_ptr<Mesh>& CharacterMeshes::LowerBody() { return Shared(LowerBodyMesh); }
const std::shared_ptr<Mesh>& CharacterMeshes::UpperBody() { return Shared(UpperBodyMesh); }
const std::shared_ptr<Mesh>& CharacterMeshes::Arm(bool right) { return Shared(right ? RightArmMesh : LeftArmMesh); }
const std::shared_ptr<Mesh>& CharacterMeshes::Face() { return Shared(FaceMesh); }
const std::shared_ptr<Mesh>& CharacterMeshes::Chestgear() { return Shared(ChestgearMesh); }
const std::shared_ptr<Mesh>& CharacterMeshes::Crown() { return Shared(CrownMesh); }
const std::shared_ptr<Mesh>& CharacterMeshes::Marker() { return Shared(MarkerMesh); }

const std::shared_ptr<Mesh>& CharacterMeshes::Headgear(HeadgearShape shape) {
    static std::array<std::shared_ptr<Mesh>, 8> made;
    auto& mesh = made[static_cast<size_t>(shape)];
    if (!mesh) mesh = BuildHeadgear(shape);
    return mesh;
}
