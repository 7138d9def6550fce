// scenes/look/CharacterLook.cpp — assembling a racer's parts and their poses.
#include "scenes/look/CharacterLook.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "racers/Character.h"
#include "scenes/look/CharacterMeshes.h"

#include <cmath>
#include <memory>

namespace {

// Builds a racer's visible parts as a tree of objects, poses them through an Animator and hands
// the renderers to a Character. Under the racer comes Tube, then Upright, which holds the ring,
// the rider, the crown and the marker. BuildRider returns the joints that AddPoses moves and the
// renderers that Character::Configure receives. Most materials are shared by all racers through
// Shared(); the bump overlay is made for each racer.
constexpr float LeanDegrees = 24;       // roll of the rider at a full sideways blend
constexpr float CrouchDegrees = 18;     // pitch of the upper body at a full acceleration blend
constexpr float PaddleDegrees = 38;     // swing of each arm
constexpr float StrokeDistance = 22;    // world units travelled per paddle stroke
constexpr float CrownScale = 1.6f;      // the crown reads from the chase camera at this size

std::shared_ptr<Material> Lit(const char* name, Color color) {
    auto m = std::make_shared<Material>(ShaderKind::Lit, name);
    m->SetColor(color);
    return m;
}

// One set for all racers: changing a colour here at run time would change every racer that still
// uses that material. Dressing a racer means giving its renderers other materials, not recolouring
// `undressed`.
struct SharedMaterials {
    std::shared_ptr<Material> eyeWhite = Lit("Racer.EyeWhite", Color(0.98f, 0.98f, 0.98f));
    std::shared_ptr<Material> pupil = Lit("Racer.Pupil", Color(0.08f, 0.08f, 0.12f));
    std::shared_ptr<Material> mouth = Lit("Racer.Mouth", Color(0.65f, 0.12f, 0.15f));
    std::shared_ptr<Material> gold = Lit("Racer.CrownGold", Color(1.0f, 0.8f, 0.15f));
    std::shared_ptr<Material> gem = Lit("Racer.CrownGem", Color(0.9f, 0.1f, 0.3f));
    std::shared_ptr<Material> marker = Lit("Racer.Marker", Color(0.25f, 1.0f, 0.45f));
    std::shared_ptr<Material> undressed = Lit("Racer.Undressed", Color(0.8f, 0.8f, 0.8f));

    // Runs after the member initialisers, so the materials already exist. The marker is made by
    // Lit like the others and only then switched to the unlit shader.
    SharedMaterials() {
        gold->SetColor("_RimColor", Color(1.0f, 0.95f, 0.6f));
        gold->SetFloat("_RimPower", 2);
        marker->SetShader(ShaderKind::Unlit);
    }
};

SharedMaterials& Shared() {
    static SharedMaterials materials;
    return materials;
}

// The red flash drawn over the tube; each racer flashes on its own, so each has its own copy.
std::shared_ptr<Material> Overlay() {
    auto overlay = std::make_shared<Material>(ShaderKind::Unlit, "Racer.BumpOverlay");
    // Alpha 0 keeps the red invisible until something raises it, and this works only with the
    // alpha blend set below; drawn opaque, it would cover the tube.
    overlay->SetColor(Color(1, 0, 0, 0));
    overlay->SetBlend(BlendMode::Alpha);
    return overlay;
}

GameObject& Part(const char* name, Transform& parent, Vector3 position = Vector3::Zero()) {
    GameObject* part = GameObject::Create(name, &parent);
    part->GetTransform().SetLocalPosition(position);
    return *part;
}

// Materials are matched to the mesh's sub-meshes by position, so their order in each call matters.
MeshRenderer& Draw(GameObject& part, const std::shared_ptr<Mesh>& mesh, std::vector<std::shared_ptr<Material>> materials) {
    auto* renderer = part.AddComponent<MeshRenderer>();
    renderer->SetMesh(mesh);
    renderer->SetMaterials(std::move(materials));
    return *renderer;
}

// Each pose holds Refs and tests them when it runs, so a joint that is gone is skipped.
void AddPoses(Animator& animator, Transform& rider, Transform& spine, Transform& leftArm, Transform& rightArm) {
    // The same defaults as path movement declares, whichever of the two declares them first.
    animator.AddParameter("HorizontalBlend", AnimatorParameterType::Float, 0.5f);
    animator.AddParameter("VerticalBlend", AnimatorParameterType::Float, 0.5f);
    animator.AddParameter("Speed", AnimatorParameterType::Float, 0);
    animator.AddPose("HorizontalBlend", [rider = Ref<Transform>(&rider)](float blend) {
        // A blend of 0.5 is upright. 1 gives -(1 - 0.5) * 2 * 24 = -24 degrees, 0 gives +24 and
        // 0.75 gives -12; values outside 0 to 1 are clamped. The seat carries the whole rider, so
        // everything rolls together.
        if (rider) rider->SetLocalRotation(Quaternion::Euler(0, 0, -(Mathf::Clamp01(blend) - 0.5f) * 2 * LeanDegrees));
    });
    animator.AddPose("VerticalBlend", [spine = Ref<Transform>(&spine)](float blend) {
        // Same mapping with 18 degrees about x: 1 pitches the spine by -18, 0 by +18. The lower
        // body hangs on the seat, so it stays put.
        if (spine) spine->SetLocalRotation(Quaternion::Euler(-(Mathf::Clamp01(blend) - 0.5f) * 2 * CrouchDegrees, 0, 0));
    });
    // Despite its name, the "Speed" parameter is read as a distance travelled, so it is not
    // clamped and has to keep growing for the arms to keep paddling.
    animator.AddPose("Speed", [left = Ref<Transform>(&leftArm), right = Ref<Transform>(&rightArm)](float distance) {
        // One full sine per 22 units: at 5.5 the swing is +38 degrees, at 11 it is 0 and at 16.5
        // it is -38. The arms take opposite signs, so they alternate.
        const float swing = std::sin(distance / StrokeDistance * 2 * Mathf::PI) * PaddleDegrees;
        if (left) left->SetLocalRotation(Quaternion::Euler(swing, 0, 0));
        if (right) right->SetLocalRotation(Quaternion::Euler(-swing, 0, 0));
    });
}

// The rider's posed joints and the renderers its skin dresses.
struct Rider {
    Transform* seat;
    Transform* spine;
    Transform* leftArm;
    Transform* rightArm;
    MeshRenderer* body;
    MeshRenderer* chest;
    MeshRenderer* headgear;
    std::vector<Ref<MeshRenderer>> skin;
};

Rider BuildRider(Transform& upright) {
    using M = CharacterMeshes;
    const std::shared_ptr<Material>& undressed = Shared().undressed;
    GameObject& seat = Part("Rider", upright, M::SeatPivot);
    // The scale sits on the seat, so the positions of the spine, head and shoulders below it are
    // scaled too.
    seat.GetTransform().SetLocalScale(Vector3::One() * M::RiderScale);
    MeshRenderer& body = Draw(seat, M::LowerBody(), {undressed, undressed});
    Transform& spine = Part("Spine", seat.GetTransform(), M::SpinePivot).GetTransform();
    MeshRenderer& upper = Draw(Part("UpperBody", spine), M::UpperBody(), {undressed});
    Draw(Part("Face", spine), M::Face(), {Shared().eyeWhite, Shared().pupil, Shared().mouth});
    MeshRenderer& chest = Draw(Part("Chestgear", spine), M::Chestgear(), {undressed});
    // This renderer gets no mesh or material here; it is only created at the head and passed on to
    // Character::Configure.
    auto* headgear = Part("Headgear", spine, M::HeadCentre).AddComponent<MeshRenderer>();
    // Mirrors the right shoulder across x, so only one shoulder position has to be kept up to
    // date.
    const Vector3 leftShoulder(-M::RightShoulder.x, M::RightShoulder.y, M::RightShoulder.z);
    GameObject& leftArm = Part("LeftArm", spine, leftShoulder);
    GameObject& rightArm = Part("RightArm", spine, M::RightShoulder);
    MeshRenderer& left = Draw(leftArm, M::Arm(false), {undressed});
    MeshRenderer& right = Draw(rightArm, M::Arm(true), {undressed});
    // Body, chest and headgear are returned separately, while the skin list holds the upper body
    // and both arms. The order must follow the fields of Rider.
    return {&seat.GetTransform(), &spine, &leftArm.GetTransform(), &rightArm.GetTransform(), &body, &chest, headgear,
            {&upper, &left, &right}};
}

// A drawn part that starts hidden (the crown and the marker, shown by the race's rules).
GameObject& Hidden(GameObject& part, const std::shared_ptr<Mesh>& mesh, std::vector<std::shared_ptr<Material>> materials) {
    Draw(part, mesh, std::move(materials));
    part.SetActive(false);
    return part;
}

}  // namespace

CharacterLook CharacterLook::Build(GameObject& racer, const CharacterLookOptions& options) {
    using M = CharacterMeshes;
    CharacterLook look;
    look.Tube = &Part("Tube", racer.GetTransform());
    GameObject& upright = Part("Upright", look.Tube->GetTransform());
    // Cancels the tube's rotation offset: if the tube carries a turn of 90 degrees about x, this
    // adds -90, and the ring and rider stand upright again.
    upright.GetTransform().SetLocalRotation(Quaternion::Inverse(options.TubeRotationOffset));
    // The ring is raised by its minor radius, so the racer's origin lies at the tube's underside.
    // The overlay is the second material, drawn over the first.
    MeshRenderer& tube = Draw(Part("Ring", upright.GetTransform(), {0, M::TubeMinorRadius, 0}), M::Tube(),
                              {Shared().undressed, Overlay()});
    const Rider rider = BuildRider(upright.GetTransform());
    look.Crown = &Hidden(Part("Crown", upright.GetTransform(), M::CrownPosition), M::Crown(), {Shared().gold, Shared().gem});
    // Scales the crown about its own origin, so its position above the rider stays as set.
    look.Crown->GetTransform().SetLocalScale(Vector3::One() * CrownScale);
    look.Marker = &Hidden(Part("Marker", upright.GetTransform(), M::MarkerPosition), M::Marker(), {Shared().marker});

    // The leading :: is needed because the look's own members Animator and Character hide the
    // types of the same name here.
    look.Animator = upright.AddComponent<::Animator>();
    AddPoses(*look.Animator, *rider.seat, *rider.spine, *rider.leftArm, *rider.rightArm);
    look.Character = racer.AddComponent<::Character>();
    look.Character->SetIsPlayer(options.IsPlayer);
    // Comes last because it needs every part built above. The values are positional, so a swap
    // between headgear, chest and body would still compile.
    look.Character->Configure({&look.Tube->GetTransform(), rider.headgear, rider.chest, rider.body, rider.skin, &tube});
    return look;
}
