// The racers' looks, headless: the shipped catalogue reads and names its faults, every skin
// with each of its tubes and the iron tube dresses a built racer, the tube scales and flashes
// red when path movement plays the back-bump effect, and the animator poses the rider.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Resources.h"
#include "engine/render/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "flow/GameController.h"
#include "race/Movement.h"
#include "racers/Character.h"
#include "racers/CharacterController.h"
#include "scenes/look/CharacterLook.h"
#include "scenes/look/SkinCatalog.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>

namespace {

// Dresses and animates racers built in an engine without a window, then reads the result back from
// their renderers and transforms. The fixture supplies the roster made from the shipped catalogue.
// A test builds a racer with CharacterLook::Build, hands it a skin made by Initialize or lets
// AddCharacter do so, and inspects the renderers in Parts(). The tests of motion set their inputs
// first and then run frames, since poses and flashes take shape over time. The catalogue's fault
// test stands apart from the fixture and feeds edited JSON straight to SkinCatalog.
class CharacterLookTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(Preferences::Open(folder.Path()));
        roster = AddCharacterController(*GameObject::Create("Roster"));
        // A fatal failure in SetUp makes googletest skip the test body, so the tests can use
        // roster without a null check. TearDown still runs.
        ASSERT_NE(roster, nullptr) << "the shipped catalogue reads";
    }
    // The reverse of SetUp's order: whatever the engine's teardown runs still finds the
    // preferences open.
    void TearDown() override {
        EngineTest::TearDown();
        Preferences::Close();
    }

    // A member rather than a local of SetUp, because the preferences stay open on its path until
    // TearDown closes them, and fixture members are destroyed after that.
    TempFolder folder;
    CharacterController* roster = nullptr;
};

TEST_F(CharacterLookTest, TheShippedCatalogueHasEightSkinsWithThreePricedTubesEach) {
    const auto& skins = roster->PlayerSkins();
    // Skins pair with skinNames by index, so both lists need the same length.
    ASSERT_EQ(skins.size(), CharacterController::skinNames.size());
    EXPECT_TRUE(skins[0].AlwaysUnlocked);
    int daily = 0, always = 0;
    std::set<std::string> headgear;
    for (const PlayerSkin& s : skins) {
        // A bool adds as 0 or 1, so these sums count the skins that have the flag.
        daily += s.IsDailySkin;
        always += s.AlwaysUnlocked;
        // Equal names collapse into one entry, so two skins sharing a headgear would leave fewer
        // than eight.
        headgear.insert(s.HeadgearTemplate->Name);
        // One material per submesh, or a part of the hat would have nothing to be drawn with.
        EXPECT_EQ(s.HeadgearTemplate->Mesh->SubMeshCount(), static_cast<int>(s.HeadgearTemplate->Materials.size()));
        EXPECT_EQ(s.TubePrices, (std::vector<int>{5, 20, 50}));
        ASSERT_EQ(s.TubeMaterials.size(), 3u);
        for (const auto& tube : s.TubeMaterials) EXPECT_NE(tube->GetTexture("_TubeTexture"), nullptr) << "the shop shows its pattern";
        EXPECT_FALSE(s.SkinIcon.Description.empty());
    }
    EXPECT_EQ(daily, 1);
    // Skin 0 was checked above, so a count of one means that no other skin starts unlocked.
    EXPECT_EQ(always, 1);
    EXPECT_EQ(headgear.size(), 8u) << "every skin has its own headgear shape";
    EXPECT_NE(roster->IronTubeMaterial(), nullptr);
}

TEST_F(CharacterLookTest, EverySkinAndTubeDressesABuiltRacer) {
    CharacterLook look = CharacterLook::Build(*GameObject::Create("Racer"), {true});
    const CharacterParts& parts = look.Character->Parts();
    // Fetched before the first change of skin, so the loop can tell by pointer whether the same
    // material is still there. at() throws if the tube has no second slot.
    const std::shared_ptr<Material> overlay = parts.tubeMeshRenderer->Materials().at(1);
    for (const PlayerSkin& skin : roster->PlayerSkins()) {
        // Three is one past the last tube index and stands for the iron tube. Initialize then gets
        // (3, true), and the expected material comes from the roster, because TubeMaterials[3]
        // does not exist.
        for (int tube = 0; tube <= 3; ++tube) {
            const bool iron = tube == 3;
            // The same racer is dressed again each time without a reset, so anything left over
            // from the previous skin would fail the checks below.
            look.Character->SetCharacterSkin(skin.Initialize(tube, iron));
            const MeshRenderer& hat = *parts.headgearMeshRenderer;
            EXPECT_EQ(hat.GetMesh(), skin.HeadgearTemplate->Mesh);
            EXPECT_EQ(hat.Materials(), skin.HeadgearTemplate->Materials);
            // Chestgear is optional. A skin without it must switch the renderer off, and a later
            // skin that has it must switch it on again.
            EXPECT_EQ(parts.chestgearMeshRenderer->Enabled(), skin.ChestgearMaterial != nullptr);
            if (skin.ChestgearMaterial) {
                EXPECT_EQ(parts.chestgearMeshRenderer->GetMaterial(), skin.ChestgearMaterial);
            }
            // The order matters: a material's index is the submesh it paints, shorts first and
            // then skin.
            EXPECT_EQ(parts.characterMeshRenderer->Materials(),
                      (std::vector<std::shared_ptr<Material>>{skin.ShortsMaterial, skin.SkinMaterial}));
            for (const auto& limb : parts.skinMeshRenderers) EXPECT_EQ(limb->GetMaterial(), skin.SkinMaterial);
            const auto& tubeMaterials = parts.tubeMeshRenderer->Materials();
            ASSERT_EQ(tubeMaterials.size(), 2u);
            EXPECT_EQ(tubeMaterials[0], iron ? roster->IronTubeMaterial() : skin.TubeMaterials[static_cast<size_t>(tube)]);
            // Dressing may replace slot 0 only. Slot 1 holds the racer's own flash material, which
            // the bump test reads by that index.
            EXPECT_EQ(tubeMaterials[1], overlay) << "the overlay slot stays";
        }
    }
    EXPECT_EQ(parts.characterMeshRenderer->GetMesh()->SubMeshCount(), 2) << "shorts and skin";
}

TEST_F(CharacterLookTest, RegisteringARacerDressesAndSizesIt) {
    auto* game = GameObject::Create("GameController")->AddComponent<GameController>();
    // Set before AddCharacter, because the size is checked straight after it with no frame in
    // between. 1.3 lies inside the clamp range, so it arrives unchanged.
    game->GameSettings().CharacterScale = 1.3f;
    GameObject* racer = GameObject::Create("Racer");
    CharacterLook look = CharacterLook::Build(*racer);
    auto* movement = racer->AddComponent<Movement>();
    EXPECT_EQ(roster->AddCharacter(*racer, *movement, false, 4), 4);
    EXPECT_EQ(look.Character->Parts().headgearMeshRenderer->GetMesh(), roster->PlayerSkins()[4].HeadgearTemplate->Mesh);
    EXPECT_FLOAT_EQ(look.Tube->GetTransform().LocalScale().y, 1.3f);
}

TEST_F(CharacterLookTest, TheScaleIsClampedOnEveryAxis) {
    CharacterLook look = CharacterLook::Build(*GameObject::Create("Racer"));
    // The scale is held between 0.5 and 5, so 10 gives 5 and both 0.1 and -1 give 0.5. Asking for
    // 2 while the tube stands at 0.5 must give 2, which shows that the value replaces the old
    // scale and does not multiply it.
    for (const auto& [asked, applied] : {std::pair{10.0f, 5.0f}, {0.1f, 0.5f}, {2.0f, 2.0f}, {-1.0f, 0.5f}}) {
        look.Character->SetCharacterScale(asked);
        const Vector3 s = look.Tube->GetTransform().LocalScale();
        EXPECT_TRUE(s.x == applied && s.y == applied && s.z == applied) << asked;
    }
}

TEST_F(CharacterLookTest, ABumpFromBehindFlashesOnlyThatRacersTubeRed) {
    GameObject::Create("GameController")->AddComponent<GameController>()->GameSettings().IsBackBumpGlow = true;
    // Builds a racer whose movement knows its tube and bump particles through Configure. The
    // returned pointers outlive the local look, since the components belong to the scene's
    // objects.
    const auto racer = [](const char* name) {
        GameObject* object = GameObject::Create(name);
        CharacterLook look = CharacterLook::Build(*object);
        GameObject* effect = GameObject::Create("BumpParticles", &object->GetTransform());
        MovementSettings settings;
        settings.tube = look.Tube;
        settings.backBumpParticleSystem = effect->AddComponent<ParticleSystem>();
        auto* movement = object->AddComponent<Movement>();
        movement->Configure(settings);
        return std::pair{movement, look.Character};
    };
    auto [bumped, bumpedLook] = racer("Bumped");
    Character* otherLook = racer("Other").second;
    const auto overlayAlpha = [](const Character* c) { return c->Parts().tubeMeshRenderer->Materials()[1]->GetColor().a; };
    Frames(1);
    bumped->ShowBackBumpEffect();
    // The frame in which the flash is strongest is not fixed, so the highest alpha of 30 frames is
    // kept; by the last of them it may already be fading.
    float peak = 0;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        peak = std::max(peak, overlayAlpha(bumpedLook));
    }
    EXPECT_GT(peak, 0.9f);
    EXPECT_EQ(bumpedLook->Parts().tubeMeshRenderer->Materials()[1]->GetColor().r, 1);
    EXPECT_EQ(overlayAlpha(otherLook), 0) << "each racer has its own overlay";
    // That makes 90 frames since the bump, after which the alpha must be exactly zero, not just
    // faint.
    Frames(60);
    EXPECT_EQ(overlayAlpha(bumpedLook), 0) << "the flash fades out";
}

TEST_F(CharacterLookTest, TheAnimatorLeansCrouchesAndPaddles) {
    CharacterLook look = CharacterLook::Build(*GameObject::Create("Racer"));
    // The results of Find are dereferenced at once, so these names must match the ones
    // CharacterLook::Build gives its objects.
    Transform& rider = *look.Tube->GetTransform().Find("Upright/Rider");
    Transform& spine = *rider.Find("Spine");
    Transform& left = *spine.Find("LeftArm");
    Transform& right = *spine.Find("RightArm");
    Frames(1);
    EXPECT_NEAR(Quaternion::Angle(rider.LocalRotation(), Quaternion::Identity()), 0, 0.01f) << "straight at the defaults";
    look.Animator->SetFloat("HorizontalBlend", 1);
    look.Animator->SetFloat("VerticalBlend", 0);
    look.Animator->SetFloat("Speed", 5.5f);
    Frames(1);
    // The x of a turned unit up vector is the sine of the lean, so 0.3 asks for a little over 17
    // degrees. The 0.2 below asks for about 11.5.
    EXPECT_GT((rider.LocalRotation() * Vector3::Up()).x, 0.3f) << "leans right";
    EXPECT_GT((spine.LocalRotation() * Vector3::Up()).z, 0.2f) << "pitches forward";
    // An arm hangs along down, so the z of its turned down vector tells how far it swings forward
    // or back.
    const float l = (left.LocalRotation() * Vector3::Down()).z, r = (right.LocalRotation() * Vector3::Down()).z;
    // Without this, two arms that hang still would pass the next check, as 0 equals -0.
    EXPECT_GT(std::abs(l), 0.3f);
    EXPECT_NEAR(l, -r, 1e-4f) << "the arms paddle in turn";
}

TEST(SkinCatalogTest, FaultyContentIsRefusedWithTheFieldNamed) {
    ResourceResult<nlohmann::json> shipped = Resources::LoadJson("skins");
    ASSERT_TRUE(shipped) << shipped.Error;
    // The edit is a plain function pointer, so the lambdas in the table cannot capture anything.
    // The error is a piece of the expected message, not the whole of it.
    struct Case {
        const char* what;
        void (*edit)(nlohmann::json&);
        const char* error;
    };
    // Each entry breaks one thing in a catalogue that is otherwise valid. The price limits differ
    // on purpose in the messages: a tube may cost 0, while skinCost starts at 1.
    const Case cases[] = {
        {"one skin", [](nlohmann::json& j) { j["skins"] = nlohmann::json::array({j["skins"][0]}); }, "skins: must list between two and eight skins"},
        {"a wrong name", [](nlohmann::json& j) { j["skins"][2]["name"] = "Afro Dude"; }, "skins[2].name: should be \"Afro Guy\""},
        {"skin 0 not owned", [](nlohmann::json& j) { j["skins"][0]["alwaysUnlocked"] = false; }, "skin 0 must be always unlocked"},
        {"an unknown shape", [](nlohmann::json& j) { j["skins"][1]["headgear"]["shape"] = "Fedora"; }, "skins[1].headgear.shape: is not a headgear shape"},
        {"a missing slot", [](nlohmann::json& j) { j["skins"][0]["headgear"]["materials"].erase("brim"); }, "skins[0].headgear.materials.brim: is missing"},
        {"an extra slot", [](nlohmann::json& j) { j["skins"][0]["headgear"]["materials"]["feather"] = nlohmann::json::object(); }, "has slots the Cap does not have"},
        {"a bad colour", [](nlohmann::json& j) { j["skins"][3]["skin"]["color"] = "pink"; }, "skins[3].skin.color: is not a colour"},
        {"an unknown pattern", [](nlohmann::json& j) { j["skins"][3]["shorts"] = {{"pattern", "dots"}}; }, "skins[3].shorts.pattern: is none of"},
        {"one pattern colour", [](nlohmann::json& j) { j["skins"][3]["shorts"]["colors"] = {"#ffffff"}; }, "colors: must list two colours"},
        {"two tubes", [](nlohmann::json& j) { j["skins"][4]["tubes"].erase(2); }, "skins[4].tubes: must list three tubes"},
        {"a negative price", [](nlohmann::json& j) { j["skins"][4]["tubePrices"][1] = -5; }, "skins[4].tubePrices[1]: -5 is outside 0 to 1000000"},
        {"no iron tube", [](nlohmann::json& j) { j.erase("ironTube"); }, "ironTube: is missing"},
        {"a free skin", [](nlohmann::json& j) { j["skinCost"] = 0; }, "skinCost: 0 is outside 1 to 1000000"},
        {"a typo", [](nlohmann::json& j) { j["skins"][6]["isDaily"] = true; }, "skins[6].isDaily:"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, or the faults would pile up and an earlier one could be
        // reported instead.
        nlohmann::json doc = *shipped.Value;
        c.edit(doc);
        std::string error;
        EXPECT_FALSE(SkinCatalog::FromJson(doc, error)) << c.what;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    }
}

}  // namespace
