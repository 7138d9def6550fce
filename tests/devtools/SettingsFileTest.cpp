// The tuning record saved by the developer tools: read back field for field as it was written,
// refused with the file and the field named when it is not the record, and, with the tools on,
// the record the next run of the game starts on; an edit of the live record reaches the next race.
#include "devtools/SettingsFile.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "race/CameraController.h"
#include "racers/PhysicsCharacter.h"
#include "racers/PhysicsController.h"
#include "racers/PlayerController.h"
#include "support/DevToolsGame.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace {

class SettingsFileTest : public DevToolsGame {
protected:
    // A record unlike the authored one in every kind of field.
    static GameSettings Edited() {
        GameSettings s = *GameSettings::Load();
        s.CameraZoom = 51.25f;
        s.InputSlideAmount = 0.1f;  // a float with no exact binary form
        s.CameraPrediction = 9;
        s.IsOpponentTypeVisible = !s.IsOpponentTypeVisible;
        s.ShowFPS = false;
        return s;
    }

    void Write(const std::string& text) {
        std::ofstream(SettingsFile::Path()) << text;
    }
};

TEST_F(SettingsFileTest, TheSavedRecordReadsBackIdentical) {
    const GameSettings edited = Edited();
    std::string error;
    ASSERT_TRUE(SettingsFile::Save(edited, error)) << error;
    EXPECT_EQ(SettingsFile::Path(), folder.Path() / "game_settings.json") << "beside the store";
    const std::optional<GameSettings> back = SettingsFile::Load(error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->ToJson(), edited.ToJson());
    EXPECT_EQ(back->InputSlideAmount, 0.1f);
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "game_settings.json.partial"));
}

TEST_F(SettingsFileTest, NoFileIsNoRecordAndAFaultyOneNamesTheFileAndField) {
    std::string error;
    EXPECT_FALSE(SettingsFile::Load(error));
    EXPECT_EQ(error, "") << "nothing saved is not a fault";

    nlohmann::json json = Edited().ToJson();
    json["CameraZom"] = 3;
    Write(json.dump());
    EXPECT_FALSE(SettingsFile::Load(error));
    EXPECT_NE(error.find("game_settings.json"), std::string::npos) << error;
    EXPECT_NE(error.find("CameraZom"), std::string::npos) << error;

    json = Edited().ToJson();
    json["CameraZoom"] = "wide";
    Write(json.dump());
    EXPECT_FALSE(SettingsFile::Load(error));
    EXPECT_NE(error.find("CameraZoom"), std::string::npos) << error;

    Write("{ not json");
    EXPECT_FALSE(SettingsFile::Load(error));
    EXPECT_NE(error.find("game_settings.json"), std::string::npos) << error;
}

TEST_F(SettingsFileTest, WithoutAStoreNothingIsSavedAndTheReasonIsGiven) {
    Preferences::Close();
    std::string error;
    EXPECT_FALSE(SettingsFile::Save(Edited(), error));
    EXPECT_FALSE(error.empty());
    ASSERT_TRUE(Preferences::Open(folder.Path()));
}

TEST_F(SettingsFileTest, TheToolsStartTheRunOnTheSavedRecordKeepingTheSavesMirrors) {
    GameSettings saved = Edited();
    saved.TrackLevel = 7;       // mirrors of the store, which decides them
    saved.AdsEnabled = false;
    std::string error;
    ASSERT_TRUE(SettingsFile::Save(saved, error)) << error;
    ToStartMenu();
    const GameSettings& live = Game().GameSettings();
    EXPECT_EQ(live.CameraZoom, 51.25f);
    EXPECT_EQ(live.CameraPrediction, 9);
    EXPECT_EQ(live.TrackLevel, 1);
    EXPECT_TRUE(live.AdsEnabled);
    EXPECT_EQ(Game().DefaultGameSettings().CameraZoom, GameSettings::Load()->CameraZoom) << "content stays the default";
}

TEST_F(SettingsFileTest, AFaultySavedRecordIsReportedAndTheGameRunsOnContent) {
    Write("{}");
    LogCapture log;
    ToStartMenu();
    EXPECT_EQ(Game().GameSettings().ToJson(), [] {
        GameSettings authored = *GameSettings::Load();
        authored.AdsEnabled = true;  // the fresh store's mirror
        return authored.ToJson();
    }());
    bool reported = false;
    for (const auto& line : log.Lines()) reported |= line.level == LogLevel::Error && line.message.find("game_settings.json") != std::string::npos;
    EXPECT_TRUE(reported);
}

TEST_F(SettingsFileTest, AnEditedSettingReachesTheGameInTheNextRace) {
    ToStartMenu();
    const float authored = Game().GameSettings().CameraZoom;
    ASSERT_EQ(CameraController::Instance()->Camera()->FieldOfView(), authored);
    // As the editor's drag field does: the live record, changed in place.
    Game().GameSettings().CameraZoom = authored + 12;
    Game().GameSettings().PlayerSpeedMultiplier = 1.3f;
    SceneManager::LoadScene(GameController::MainSceneIndexOffset);  // on to the next race's start menu
    AfterReload();
    EXPECT_EQ(CameraController::Instance()->Camera()->FieldOfView(), authored + 12);
    StartRace();
    const PhysicsController* plane = PhysicsController::Instance();
    EXPECT_FLOAT_EQ(plane->GetPhysicsCharacter(*PlayerController::Instance()->Movement())->SpeedMultiplier(), 1.3f);
}

}  // namespace
