// The plane's project settings: the shipped content/physics.json, and settings that are
// refused with a line naming the field, changing nothing.
#include "PlaneTest.h"

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "support/ContentFolderOverride.h"
#include "support/TempFolder.h"

#include <fstream>

// Checks the physics settings along two routes: Physics2D::LoadSettings, which reads the project's
// physics.json, and Physics2D::Configure, which takes parsed JSON and returns an error text, or
// nullopt when it accepts. Results are read back through Physics2D's static getters, so each test
// first puts that shared state, or the content folder, into a known condition. Refused input must
// give a message that starts at the offending field.
class PhysicsSettings : public PlaneTest {};

TEST_F(PhysicsSettings, TheProjectSettingsLoad) {
    // Clears gravity first, so the negative y below can only have come from the load.
    Physics2D::SetGravity(Vector2::Zero());
    ASSERT_TRUE(Physics2D::LoadSettings());
    EXPECT_FLOAT_EQ(Physics2D::Gravity().x, 0);
    EXPECT_LT(Physics2D::Gravity().y, 0);
    EXPECT_EQ(Physics2D::NameToLayer("Racer"), 11);
    EXPECT_EQ(Physics2D::NameToLayer("AirborneRacer"), 12);
    EXPECT_EQ(Physics2D::LayerToName(0), "Default");
    EXPECT_EQ(Physics2D::NameToLayer("Nothing"), -1);

    // Racers meet each other and the ramp areas (on Default); airborne racers and the band's
    // edges meet nothing; layers without a name meet nothing.
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(11, 11));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(11, 0));
    // Layers 12 and 13 are passed in opposite argument positions, so the lookup is exercised both
    // ways round, including each layer against itself.
    for (int layer = 0; layer < Physics2D::LayerCount; ++layer) {
        SCOPED_TRACE(layer);
        EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(12, layer));
        EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(layer, 13));
        EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(5, layer));
    }
}

TEST_F(PhysicsSettings, BadSettingsAreRefusedNamingTheFieldAndChangeNothing) {
    const nlohmann::json good = *Resources::LoadJson("physics").Value;
    // A known accepted state has to be in place before the refusals, because the checks after the
    // loop compare against it.
    ASSERT_EQ(Physics2D::Configure(good), std::nullopt);
    struct Case {
        const char* patch;  // merged into the good settings (null removes a field)
        // Matched as a substring, so a case may give only the start of the message, as "layers.x:"
        // does.
        const char* message;
    };
    const Case cases[] = {
        {R"({"gravity": null})", "gravity: is missing"},
        {R"({"gravity": "strong"})", "gravity: is not a number"},
        {R"({"gravity": -1})", "gravity: -1 is outside 0 to 1000"},
        {R"({"velocityIterations": 0})", "velocityIterations: 0 is outside 1 to 1000"},
        {R"({"positionIterations": 2.5})", "positionIterations: is not a whole number"},
        {R"({"layers": {"32": "Far"}})", "layers.32: the key must be a layer number"},
        {R"({"layers": {"x": "Far"}})", "layers.x:"},
        {R"({"layers": {"14": "Racer"}})", "layers.14: the name \"Racer\" is already layer 11"},
        {R"({"layers": {"14": ""}})", "layers.14: must be a name"},
        {R"({"collisionMatrix": {"Ghost": []}})", "collisionMatrix.Ghost: no layer has this name"},
        {R"({"collisionMatrix": {"Racer": ["Racer", "Ghost"]}})", "collisionMatrix.Racer: \"Ghost\" is not a layer name"},
        {R"({"collisionMatrix": {"Racer": ["Racer", "Default", "SlideEdge"]}})",
         "collisionMatrix.Racer: lists \"SlideEdge\", but collisionMatrix.SlideEdge does not list \"Racer\""},
        {R"({"layers": {"14": "Spray"}})", "collisionMatrix: no entry for layer \"Spray\""},
        {R"({"collisionMatrix": {"Racer": "Racer"}})", "collisionMatrix.Racer: must be a list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.patch);
        // A fresh copy per case keeps patches from piling up. Merging goes key by key through
        // objects but replaces lists whole: adding layer 14 keeps layer 11, while a new "Racer"
        // list drops the old one.
        nlohmann::json bad = good;
        bad.merge_patch(nlohmann::json::parse(c.patch));
        const std::optional<std::string> error = Physics2D::Configure(bad);
        // Must stop here on failure, since the next line dereferences the error.
        ASSERT_TRUE(error.has_value());
        EXPECT_NE(error->find(c.message), std::string::npos) << *error;
    }
    EXPECT_EQ(Physics2D::Configure(nlohmann::json::array()), "expected an object of physics settings");
    // The good settings still hold.
    EXPECT_NEAR(Physics2D::Gravity().y, -good["gravity"].get<float>(), 1e-6f);
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(11, 11));
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(11, 12));
    // The "Spray" patch fails only at the matrix, after its layer name was acceptable, so -1 shows
    // that names are not kept from a refused configuration.
    EXPECT_EQ(Physics2D::NameToLayer("Spray"), -1);
}

TEST_F(PhysicsSettings, ABrokenSettingsFileIsReportedByNameAndField) {
    TempFolder content;
    // Declared after the temporary folder, so it is destroyed before the folder it points to.
    ContentFolderOverride folder(content.Path());
    LogCapture log;
    EXPECT_FALSE(Physics2D::LoadSettings());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"physics\" not found"));

    // The stream is a temporary, closed and flushed at the end of this statement, so the load
    // below reads the complete file.
    std::ofstream(content / "physics.json") << R"({"gravity": "down"})";
    EXPECT_FALSE(Physics2D::LoadSettings());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "physics.json: gravity: is not a number"));
}
