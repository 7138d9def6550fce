// The racers in the real window, seen as the chase camera sees them: every skin's headgear
// shows over the rider's head, and a bump from behind flashes the tube red.
#include "engine/render/RenderFixture.h"

#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMesh.h"
#include "racers/Character.h"
#include "racers/CharacterController.h"
#include "scenes/look/CharacterLook.h"
#include "scenes/look/CharacterMeshes.h"
#include "scenes/look/SkinCatalog.h"

namespace {

class CharacterRenderTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        roster = AddCharacterController(*GameObject::Create("Roster"));
        ASSERT_NE(roster, nullptr);
        GameObject* sun = GameObject::Create("Sun");
        sun->GetTransform().SetEulerAngles({50, 30, 0});
        sun->AddComponent<Light>();
        auto* water = GameObject::Create("Water")->AddComponent<MeshRenderer>();
        water->SetMesh(ProceduralMesh::Plane(30, 30));
        auto blue = std::make_shared<Material>(ShaderKind::Lit, "Water");
        blue->SetColor(Color(0.55f, 0.85f, 1.0f));
        water->SetMaterial(blue);
        look = CharacterLook::Build(*GameObject::Create("Racer"), {true});
        // As path movement turns it on a slide running along +z.
        look.Tube->GetTransform().SetRotation(CharacterLookOptions().TubeRotationOffset);
        GameObject* eye = GameObject::Create("Camera");
        camera = eye->AddComponent<Camera>();
        camera->SetClipPlanes(0.3f, 500);
        eye->GetTransform().SetPosition({0, 3, -6});
        eye->GetTransform().LookAt({0, 0.8f, 2});
    }

    // Pixels that differ between two captures by more than a faint shade.
    static int Changed(const Image& a, const Image& b) {
        int changed = 0;
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x) changed += Difference(a.At(x, y), b.At(x, y)) > 0.1f;
        return changed;
    }

    CharacterController* roster = nullptr;
    CharacterLook look;
    Camera* camera = nullptr;
};

TEST_F(CharacterRenderTest, EveryHeadgearShowsFromTheChaseCamera) {
    MeshRenderer& headgear = *look.Character->Parts().headgearMeshRenderer;
    for (size_t s = 0; s < roster->PlayerSkins().size(); ++s) {
        look.Character->SetCharacterSkin(roster->PlayerSkins()[s].Initialize(0, false));
        const Image dressed = Capture("dressed");
        headgear.SetEnabled(false);
        const Image bare = Capture("bare");
        // A few hundred pixels of a 270 x 480 phone screen: readable, not a speck.
        EXPECT_GT(Changed(dressed, bare), 120) << CharacterController::skinNames[s];
    }
}

TEST_F(CharacterRenderTest, ABumpFromBehindFlashesTheTubeRed) {
    look.Character->SetCharacterSkin(roster->PlayerSkins()[1].Initialize(1, false));
    using M = CharacterMeshes;
    const Vector3 backRim(0, M::TubeMinorRadius * 2 - 0.02f, -M::TubeMajorRadius);
    const Vector3 screen = camera->WorldToScreenPoint(backRim);
    ASSERT_TRUE(screen.x > 0 && screen.x < Width && screen.y > 0 && screen.y < Height) << screen.x << ", " << screen.y;
    const Color calm = Capture("calm").At(static_cast<int>(screen.x), static_cast<int>(screen.y));
    look.Character->SetOverlayMaterialColor(0.8f);
    const Color flash = Capture("flash").At(static_cast<int>(screen.x), static_cast<int>(screen.y));
    // Redder: red over green and blue grows (the cyan and white stripes have red to spare).
    EXPECT_GT(flash.r - flash.g, calm.r - calm.g + 0.3f);
    EXPECT_GT(flash.r - flash.b, calm.r - calm.b + 0.3f);
    look.Character->SetOverlayMaterialColor(0);
    EXPECT_LT(Difference(Capture("after").At(static_cast<int>(screen.x), static_cast<int>(screen.y)), calm), 0.05f);
}

}  // namespace
