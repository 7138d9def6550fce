// The racer body's and the slide elements' content: the shipped files load and fit together
// (the jump starts where the ramp leaves off, recovery ends at full speed, speeds stay below
// the solver's cap), and faulty files name the field.
#include "engine/platform/Resources.h"
#include "flow/GameSettings.h"
#include "race/SlideElementSettings.h"
#include "racers/PhysicsCharacterSettings.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr float RampEndHeight = 2.6f;  // a racer's height over the water as it leaves a ramp

TEST(PhysicsCharacterSettings, TheShippedTuningFitsTogether) {
    const std::optional<PhysicsCharacterSettings> s = PhysicsCharacterSettings::Load();
    ASSERT_TRUE(s);
    ASSERT_TRUE(SlideElementSettings::Load());
    ResourceResult<nlohmann::json> json = Resources::LoadJson("settings/game_settings");
    ASSERT_TRUE(json);
    std::string error;
    const std::optional<GameSettings> game = GameSettings::FromJson(*json.Value, error);
    ASSERT_TRUE(game) << error;

    // With the ramp height divided out, the curve's start times WaterRampJumpHeight must be 1: a
    // jump height of 2, say, needs a curve that starts at 0.5. Otherwise the racer would skip to
    // another height at take-off.
    EXPECT_NEAR(s->rampJumoCurve.Evaluate(0) * RampEndHeight * game->WaterRampJumpHeight, RampEndHeight, 1e-3f)
        << "the jump starts at the height the ramp left the racer at";
    EXPECT_NEAR(s->rampJumoCurve.Evaluate(1), 0, 1e-3f) << "and ends on the water";
    // Past the end of recovery the curve must stay at 1 instead of following its last slope, or
    // speed would be scaled long after the hit.
    for (float progress : {1.0f, 1.5f, 40.0f}) EXPECT_FLOAT_EQ(s->ironTubeHitCurve.Evaluate(progress), 1);
    EXPECT_LT(s->ironTubeHitCurve.Evaluate(0), 1);
    // The limit must not cut into the iron tube's own cruising speed at its fastest, with the
    // bonus included.
    EXPECT_GE(s->speedLimit, s->maxSpeed * (game->IronTubeSpeedMultiplier + s->ironTubeSpeedIncreaseAmount));
    // Sideways speed is 20 times the steering delta, and the two add at a right angle: 200 forward
    // with 20 sideways makes about 201.
    EXPECT_LT(std::hypot(s->speedLimit, 20 * game->MaxInputDelta), PhysicsCharacterSettings::SolverSpeed)
        << "forward and steering together stay below the solver's reach";
}

TEST(PhysicsCharacterSettings, AFaultyFileNamesTheField) {
    ResourceResult<nlohmann::json> shipped = Resources::LoadJson("settings/physics_character");
    ASSERT_TRUE(shipped);
    struct Case {
        const char* field;
        nlohmann::json value;  // null removes the field
        const char* message;
    };
    // Each row breaks one rule in a copy of the shipped file. The misspelt maxSped is added beside
    // the correct field, so the unknown name alone must fail. Of the two speedLimit rows, 250
    // breaks the fixed range, while 240 passes it and fails the second check.
    const std::vector<Case> cases{
        {"maxSpeed", nullptr, "maxSpeed: is missing"},
        {"maxSped", 60, "maxSped:"},
        {"ironTubeHitCurve", nlohmann::json::parse("[[0, 0.5], [1, 0.9]]"), "ironTubeHitCurve: must be 1 from progress 1 on"},
        {"ironTubeHitCurve", nlohmann::json::parse("[[0, 0.5], [2, 1]]"), "ironTubeHitCurve: must be 1 from progress 1 on"},
        {"speedBoostCurve", nlohmann::json::array(), "speedBoostCurve:"},
        {"speedLimit", 250, "speedLimit: 250 is outside 0.001 to 240"},
        {"speedLimit", 240, "speedLimit: must lie between"},
        {"jumpLayer", 40, "jumpLayer: 40 is outside 0 to 31"},
    };
    for (const Case& c : cases) {
        nlohmann::json json = *shipped.Value;
        if (c.value.is_null()) json.erase(c.field);
        else json[c.field] = c.value;
        std::string error;
        EXPECT_FALSE(PhysicsCharacterSettings::FromJson(json, error)) << c.field;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_NE(error.find("physics_character.json"), std::string::npos) << error;
    }
    nlohmann::json json = *shipped.Value;
    // A nested field must be reported with its full path.
    json["body"]["radius"] = 0;
    std::string error;
    EXPECT_FALSE(PhysicsCharacterSettings::FromJson(json, error));
    EXPECT_NE(error.find("physics_character.json: body.radius: 0 is outside 0.01 to 10"), std::string::npos) << error;
}

}  // namespace
