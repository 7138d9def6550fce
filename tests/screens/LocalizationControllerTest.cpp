// The text table: loading, look-ups and their failures.
#include "engine/core/Log.h"
#include "screens/LocalizationController.h"
#include "support/ContentFolderOverride.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

#include <cstdlib>
#include <fstream>

// The fixture writes a small table into a temporary folder, points the content folder at it and
// creates a controller without initializing it. Each test calls Initialize itself, so look-ups
// before loading and a changed table path can be tried too. The table holds an empty text, a line
// break and a repeated key.
class LocalizationTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a controller can read it.
        std::ofstream(folder / "Table.json") << R"({"Localization": [
            {"Key": "Finished", "English": "Finished!", "Japanese": "J", "Korean": "K", "Chinese": "C"},
            {"Key": "Empty", "English": "", "Japanese": "", "Korean": "", "Chinese": ""},
            {"Key": "Two", "English": "line one\nline two", "Japanese": "", "Korean": "", "Chinese": ""},
            {"Key": "Finished", "English": "again", "Japanese": "", "Korean": "", "Chinese": ""}
        ]})";
        contentFolder.emplace(folder.Path());
        controller = GameObject::Create("Localization")->AddComponent<LocalizationController>();
        controller->LocalizationJsonResourcesPath = "Table";
    }

    TempFolder folder;
    // Declared after folder, so it is destroyed first and the override ends before the temporary
    // folder goes.
    std::optional<ContentFolderOverride> contentFolder;
    LocalizationController* controller = nullptr;
};

TEST_F(LocalizationTest, AnswersEnglishTextsByKey) {
    LogCapture log;
    controller->Initialize();
    // The first entry for a repeated key wins: the later "again" is dropped with a warning.
    EXPECT_EQ(controller->GetLocalizedText("Finished"), "Finished!");
    EXPECT_EQ(controller->GetLocalizedText("Two"), "line one\nline two");
    EXPECT_EQ(controller->GetLocalizedText("Empty"), "");
    EXPECT_FALSE(log.Contains(LogLevel::Error, "does not exist")) << "an empty text is not an error";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Finished appears twice"));
}

TEST_F(LocalizationTest, UnknownKeysAndEarlyRequestsLogAndAnswerEmpty) {
    LogCapture log;
    // Even a key present in the table answers empty here, because nothing is loaded until
    // Initialize runs.
    EXPECT_EQ(controller->GetLocalizedText("Finished"), "");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Tried to get localized text before LocalizationContorller was initialized!"));
    controller->Initialize();
    EXPECT_EQ(controller->GetLocalizedText("Nope"), "");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Localization key Nope does not exist!"));
}

TEST_F(LocalizationTest, AMissingTableLogsOnceAndEveryKeyIsUnknown) {
    LogCapture log;
    // The path must change before Initialize, which is what reads the table.
    controller->LocalizationJsonResourcesPath = "Missing";
    controller->Initialize();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Missing"));
    EXPECT_EQ(controller->GetLocalizedText("Finished"), "");
}
