// The world's look and effects as shipped: both files load, every track has its theme, every
// effect the game asks for builds, faulty content is refused with the field named, and a built
// track scene carries its fog, sun, flowing water, finish line and scenery.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TrailRenderer.h"
#include "flow/GameFlow.h"
#include "race/FinishLineParticles.h"
#include "race/FogHandler.h"
#include "race/Movement.h"
#include "race/ParticleEffect.h"
#include "race/RippleParticleEffect.h"
#include "race/TextureRoller.h"
#include "race/Track.h"
#include "scenes/look/EffectLibrary.h"
#include "scenes/look/IslandTerrain.h"
#include "scenes/look/ParticleRecipe.h"
#include "scenes/look/WorldLook.h"
#include "scenes/wiring/TrackScenes.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Puts the shipped themes, effects and tracks through their loaders, then checks the scene and the
// island terrain made from them. LoadStored is the common way in: a track that does not load is
// reported as a failure and comes back as a default StoredTrack, so the caller carries on. The
// fault tests hand altered JSON to the parsers and read the error text. The scene test builds a
// track, runs frames so that things start moving, and then raises the finish event. Fog settings
// and the race position query are global, so the tests that touch them put them back.
StoredTrack LoadStored(int number) {
    const auto content = LoadStoredTrack(number);
    EXPECT_TRUE(content) << "track " << number << " does not load (see the log)";
    return content ? content->Stored : StoredTrack{};
}

class WorldContentTest : public EngineTest {
protected:
    // RenderSettings is global, so without the reset the fog of one test's track would carry over
    // into the next.
    void TearDown() override {
        RenderSettings::Reset();
        EngineTest::TearDown();
    }
};

TEST_F(WorldContentTest, EveryTrackHasItsOwnThemeAndEveryEffectBuilds) {
    // Fatal, because the themes and templates read below come from these two loads.
    ASSERT_TRUE(WorldLook::Load());
    ASSERT_TRUE(EffectLibrary::Load());
    const WorldLook& look = WorldLook::Get();
    // A player knows a track at a glance: each has a sky and slide water of its own.
    std::vector<const TrackLookTheme*> seen;
    for (int number = 1; number <= 8; ++number) {
        const std::string name = LoadStored(number).Name;
        // ThemeOf falls back to the default theme for a name it does not know, so a missing entry
        // has to be looked for in the map itself.
        EXPECT_TRUE(look.TrackThemes.contains(name)) << name << " falls back to the default theme";
        const TrackLookTheme& theme = look.ThemeOf(name);
        // Compares with all the earlier themes, not just the last one: eight tracks make 28 pairs.
        for (const TrackLookTheme* other : seen) {
            EXPECT_NE(other->SkyZenith, theme.SkyZenith) << name << " shares its sky";
            EXPECT_NE(other->Slide.WaterBottom, theme.Slide.WaterBottom) << name << " shares its water";
        }
        seen.push_back(&theme);
    }
    for (const char* name : {"hit", "splash", "ripple", "finishLine", "finishConfetti", "spray", "backBump"}) {
        const Prefab* prefab = EffectLibrary::Template(name);
        ASSERT_NE(prefab, nullptr) << name;
        GameObject* effect = Object::Instantiate(*prefab);
        auto* root = effect->GetComponent<ParticleEffect>();
        ASSERT_NE(root, nullptr) << name;
        // Holds in both directions: the ripple must have the special class and the other effects
        // must not. GetComponent finds it through the base class, so the cast is what tells them
        // apart.
        EXPECT_EQ(dynamic_cast<RippleParticleEffect*>(root) != nullptr, std::string(name) == "ripple") << name;
        const auto systems = effect->GetComponentsInChildren<ParticleSystem>(true);
        EXPECT_FALSE(systems.empty()) << name;
        // Gives a system that would start by itself the time to do so before the check that none
        // is playing.
        Frames(2);
        for (ParticleSystem* s : systems) EXPECT_FALSE(s->IsPlaying()) << name << " plays only when handed out";
    }
    EXPECT_NE(EffectLibrary::AddTrail(*GameObject::Create("Racer"), "wake"), nullptr);
    // Must exist before the lookup below, or the message would be logged with nothing there to
    // catch it.
    LogCapture log;
    EXPECT_EQ(EffectLibrary::Template("nonesuch"), nullptr);
    EXPECT_TRUE(log.Contains("no effect named 'nonesuch'"));
}

TEST(WorldContentFaults, AreRefusedWithTheFieldNamed) {
    struct Case {
        const char* json;
        const char* names;
    };
    // Apart from its one fault each recipe is complete: a name, a lifetime, a size and something
    // that emits. The burst case has no rate because its burst takes that place, while the case
    // with neither is the one that emits nothing.
    const Case recipes[] = {
        {R"({"name": "A", "lifetime": 1, "size": 1, "rate": 5, "sped": 2})", "sped:"},
        {R"({"name": "A", "lifetime": 1, "size": 1, "rate": 5, "colors": ["blue"]})", "colors:"},
        {R"({"name": "A", "lifetime": 1, "size": 1, "rate": 5, "shape": {"type": "star"}})", "shape.type:"},
        {R"({"name": "A", "lifetime": 1, "size": 1})", "emits nothing"},
        {R"({"name": "A", "lifetime": [1], "size": 1, "rate": 5})", "lifetime:"},
        {R"({"name": "A", "lifetime": 1, "size": 1, "bursts": [{"count": "many"}]})", "bursts[0].count:"},
        {R"({"name": "A", "lifetime": 1, "size": 1, "rate": 5, "texture": "star"})", "texture:"},
    };
    for (const Case& c : recipes) {
        std::string error;
        EXPECT_FALSE(ParticleRecipe::FromJson(nlohmann::json::parse(c.json), "effects.hit.systems[0]", error)) << c.json;
        EXPECT_NE(error.find(c.names), std::string::npos) << error;
        // Searching backwards from position 0 can match only at the very start, so this is a test
        // for a prefix. The path given to FromJson must lead the message, followed by the field,
        // as in effects.hit.systems[0].shape.type.
        EXPECT_EQ(error.rfind("effects.hit.systems[0]", 0), 0u) << error;
    }

    ResourceResult<nlohmann::json> shipped = Resources::LoadJson("world");
    ASSERT_TRUE(shipped);
    // Applies one change to a fresh copy of the shipped file and returns the error. If the change
    // were accepted, the check inside would fail, and the caller's search for the field in the
    // message as well.
    const auto broken = [&](auto change) {
        nlohmann::json json = *shipped.Value;
        change(json);
        std::string error;
        EXPECT_FALSE(WorldLook::FromJson(json, error));
        return error;
    };
    EXPECT_NE(broken([](auto& j) { j["themes"]["lagoon"]["sea"] = "#12"; }).find("themes.lagoon.sea:"), std::string::npos);
    EXPECT_NE(broken([](auto& j) { j["tracks"]["Typhoon"] = "hurricane"; }).find("Typhoon"), std::string::npos);
    EXPECT_NE(broken([](auto& j) { j["defaultTheme"] = "none"; }).find("defaultTheme:"), std::string::npos);
    EXPECT_NE(broken([](auto& j) { j["slide"].erase("stripe"); }).find("slide.stripe: is missing"), std::string::npos);
    EXPECT_NE(broken([](auto& j) { j["themes"]["storm"]["props"] = {{"Palm", "Igloo"}}; }).find("themes.storm.props:"),
              std::string::npos);
    // A theme has a slide block of its own, and a fault there must be named by the full path, so
    // that it is not mistaken for the top-level slide above.
    EXPECT_NE(broken([](auto& j) { j["themes"]["storm"]["slide"]["stripe"] = 3; }).find("themes.storm.slide.stripe:"),
              std::string::npos);
    EXPECT_NE(broken([](auto& j) { j["themes"]["storm"]["pineShare"] = 2; }).find("themes.storm.pineShare:"),
              std::string::npos);
}

TEST_F(WorldContentTest, ATrackSceneCarriesItsFogSunFlowingWaterFinishLineAndScenery) {
    const StoredTrack stored = LoadStored(1);
    Track& track = BuildTrackScene(TrackSceneContent::From(stored));
    // The water's offset grows with time, so it can differ from zero only after frames have run.
    Frames(2);
    // The fog has two sources: its distances come from the stored track, its colour from the theme
    // chosen by the track's name.
    EXPECT_FLOAT_EQ(RenderSettings::FogStartDistance(), stored.FogStart);
    EXPECT_FLOAT_EQ(RenderSettings::FogEndDistance(), stored.FogEnd);
    EXPECT_EQ(RenderSettings::FogColor(), WorldLook::Get().ThemeOf(stored.Name).FogColor);
    ASSERT_NE(Light::Sun(), nullptr);

    const auto rollers = track.GetGameObject().GetComponentsInChildren<TextureRoller>();
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(rollers.empty());
    for (TextureRoller* roller : rollers) {
        ASSERT_NE(roller->GetMaterial(), nullptr);
        EXPECT_NE(roller->CurrentOffset().y, 0) << roller->GetMaterial()->Name() << " flows";
    }
    const auto* line = track.GetGameObject().GetComponentInChildren<FinishLineParticles>();
    ASSERT_NE(line, nullptr);
    EXPECT_LT(Vector3::Distance(line->GetTransform().Position(), stored.Nodes.back().Position()), 3) << "at the slide's end";
    const auto systems = line->GetGameObject().GetComponentsInChildren<ParticleSystem>();
    ASSERT_FALSE(systems.empty());
    const auto isConfetti = [](const ParticleSystem* s) {
        const std::string& name = s->GetGameObject().Name();
        return name == "Ribbons" || name == "Triangles";
    };
    // The confetti is recognised by object name. If one were renamed it would be taken for a jet,
    // and this count catches that before the loop relies on it.
    ASSERT_EQ(std::count_if(systems.begin(), systems.end(), isConfetti), 2);
    for (ParticleSystem* s : systems) {
        // An equality, so it checks both sides at once: a jet that stands still fails just as
        // confetti that already plays does.
        EXPECT_EQ(s->IsPlaying(), !isConfetti(s)) << s->GetGameObject().Name() << ": the jets run all race, the confetti waits";
    }

    // The confetti is for the player's podium finish only.
    int place = 4;
    // The lambda holds place by reference, so assigning place later changes the answer. It must be
    // unbound before place goes out of scope; the checks in between are all EXPECT, which do not
    // leave the test early.
    GameFlow::Bind(FlowQuery::CurrentRacePosition, [&place]() -> std::optional<int> { return place; });
    GameObject* player = GameObject::Create("Player");
    player->SetTag("Player");
    Movement& playerMovement = *player->AddComponent<Movement>();
    GameObject* opponent = GameObject::Create("Opponent");
    opponent->SetTag("Opponent");
    Movement& opponentMovement = *opponent->AddComponent<Movement>();
    auto* particles = line->GetComponent<FinishLineParticles>();
    // The two refusals differ in one condition each: first the right racer in the wrong place,
    // then a good place but the wrong racer.
    EXPECT_FALSE(particles->Celebrate(playerMovement)) << "fourth place";
    place = 2;
    EXPECT_FALSE(particles->Celebrate(opponentMovement)) << "an opponent's finish";
    // Raises the event instead of calling Celebrate, so this also shows that the finish line
    // listens for it.
    Movement::FinishLineCrossed().Raise(playerMovement);
    for (ParticleSystem* s : systems) EXPECT_TRUE(s->IsPlaying()) << s->GetGameObject().Name() << " after a second place";
    GameFlow::Unbind(FlowQuery::CurrentRacePosition);

    const Transform* scenery = track.GetTransform().Find("Scenery");
    ASSERT_NE(scenery, nullptr);
    EXPECT_GE(scenery->GetGameObject().GetComponentsInChildren<MeshRenderer>().size(), 3u) << "chunks and the sea";
}

TEST(IslandTerrain, TheSlideAndThePoolStandOverFlatLandNotTheSea) {
    for (int number : {1, 8}) {
        const StoredTrack stored = LoadStored(number);
        const IslandTerrain terrain(stored, 7);
        // Every 25th node is sampled. Under each of them the land must lie at ground level, to
        // within 0.01.
        for (size_t i = 0; i < stored.Nodes.size(); i += 25) {
            const Vector3 p = stored.Nodes[i].Position();
            EXPECT_NEAR(terrain.HeightAt(p.x, p.z), terrain.GroundLevel(), 0.01f) << "track " << number << " node " << i;
        }
        const Vector3 pool = stored.FinishPool.Position;
        EXPECT_NEAR(terrain.HeightAt(pool.x, pool.z), terrain.GroundLevel(), 0.01f);
        // Min is a Vector2 on the ground plane, so its y is the world's z and not a height.
        EXPECT_LT(terrain.HeightAt(terrain.Min().x, terrain.Min().y), terrain.SeaLevel()) << "the corner of its box is sea";
    }
}

// The distance to the footprint, searched bucket by bucket, is the one to its nearest point: every
// third node of the slide and the pool's outline, checked against all of them across the island
// and out at sea.
TEST(IslandTerrain, TheDistanceToTheFootprintIsToItsNearestPoint) {
    const StoredTrack stored = LoadStored(8);
    const IslandTerrain terrain(stored, 7);
    std::vector<Vector2> points;
    // The same choice of points as the terrain's own footprint. If the step of three changes
    // there, it has to change here too, or the distances will differ. World x and z become x and
    // y.
    for (size_t i = 0; i < stored.Nodes.size(); i += 3) points.push_back({stored.Nodes[i].Position().x, stored.Nodes[i].Position().z});
    const StoredFinishPool& pool = stored.FinishPool;
    // Across the pool u is centred on its position; along it v starts at the position and runs a
    // tenth of the length past both ends. For a size of 10 by 20, u = 0.5 and v = 1.1 give the
    // local point (5, 0, 22).
    for (float u = -0.5f; u <= 0.5f; u += 0.125f) {
        for (float v = -0.1f; v <= 1.1f; v += 0.1f) {
            const Vector3 p = pool.Position + pool.Rotation * Vector3{u * pool.Size.x, 0, v * pool.Size.y};
            points.push_back({p.x, p.z});
        }
    }
    const Vector2 size = terrain.Max() - terrain.Min();
    // From a tenth of the box's size outside one edge to a tenth outside the other, so places
    // beyond the island are tried as well. Steps of 0.07 make about 18 positions per axis.
    for (float a = -0.1f; a <= 1.1f; a += 0.07f) {
        for (float b = -0.1f; b <= 1.1f; b += 0.07f) {
            const Vector2 at = terrain.Min() + Vector2{size.x * a, size.y * b};
            // Starts above any squared distance that can occur here. Squares are compared in the
            // loop, and the root is taken once the smallest is known.
            float nearest = 1e30f;
            for (const Vector2& p : points) nearest = std::min(nearest, (p - at).SqrMagnitude());
            // The tolerance grows with the distance, as float rounding does: 0.001 at the
            // footprint itself, about 0.1 at 100 units away.
            EXPECT_NEAR(terrain.DistanceToFootprint(at.x, at.y), std::sqrt(nearest), 1e-3f * (1 + std::sqrt(nearest)))
                << at.x << ", " << at.y;
        }
    }
}

}  // namespace
