/*
 * Checks how content is looked up by name and loaded as text, JSON or a typed record, using real
 * files in a temporary folder. The fixture points the content folder there for the length of a
 * test, so a test writes its files first and then loads them. A load's result converts to bool,
 * with the data in Value and the message in Error.
 */
#include "engine/platform/Resources.h"

#include "support/ContentFolderOverride.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include <sys/stat.h>

namespace {

struct Tuning {
    float MaxSpeed = 0;
    int Lives = 0;
};

// nlohmann/json finds this by argument-dependent lookup, so it has to stay in Tuning's namespace.
// at() throws on a missing key and names it in the message, which the check on short.json relies
// on.
void from_json(const nlohmann::json& json, Tuning& tuning) {
    json.at("maxSpeed").get_to(tuning.MaxSpeed);
    json.at("lives").get_to(tuning.Lives);
}

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override { contentFolder.emplace(content.Path()); }
    void TearDown() override { contentFolder.reset(); }

    void Write(const std::filesystem::path& relative, const std::string& text) {
        std::filesystem::create_directories((content / relative).parent_path());
        // The temporary stream closes at the end of the statement, so the text is in the file
        // before a test loads it.
        std::ofstream(content / relative, std::ios::binary) << text;
    }

    TempFolder content;
    std::optional<ContentFolderOverride> contentFolder;
};

TEST_F(ResourcesTest, NamesMapToFilesInTheContentFolder) {
    Write("Localization.json", R"({"Entries": [{"Key": "Tip1", "English": "Reach 1st place"}]})");
    Write("settings/game_settings.json", R"({"maxSpeed": 60.5, "lives": 3})");
    Write("notes.txt", "plain text\n");

    const auto localization = Resources::LoadJson("Localization");
    ASSERT_TRUE(localization) << localization.Error;
    EXPECT_EQ((*localization.Value)["Entries"][0]["English"], "Reach 1st place");

    const auto tuning = Resources::Load<Tuning>("settings/game_settings");
    ASSERT_TRUE(tuning) << tuning.Error;
    EXPECT_EQ(tuning.Value->MaxSpeed, 60.5f);
    EXPECT_EQ(tuning.Value->Lives, 3);

    // LoadText takes the name with its extension, while the JSON loads add .json themselves.
    EXPECT_EQ(*Resources::LoadText("notes.txt").Value, "plain text\n");
}

TEST_F(ResourcesTest, FailuresNameTheResourceAndWhere) {
    Write("broken.json", "{\n  \"a\": 1,\n  \"b\": [1, 2,, 3]\n}\n");
    Write("short.json", R"({"maxSpeed": 60})");
    Write("empty.json", "");

    const auto missing = Resources::LoadJson("settings/absent");
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.Error.find("\"settings/absent\" not found"), std::string::npos) << missing.Error;
    EXPECT_NE(missing.Error.find((content / "settings/absent.json").string()), std::string::npos);

    const auto broken = Resources::LoadJson("broken");
    EXPECT_FALSE(broken);
    EXPECT_NE(broken.Error.find("\"broken\" is not valid JSON at line 3, column 14"), std::string::npos)
        << broken.Error;

    const auto empty = Resources::LoadJson("empty");
    EXPECT_NE(empty.Error.find("\"empty\" is not valid JSON at line 1, column 1"), std::string::npos) << empty.Error;

    const auto record = Resources::Load<Tuning>("short");
    EXPECT_FALSE(record);
    EXPECT_NE(record.Error.find("\"short\""), std::string::npos) << record.Error;
    EXPECT_NE(record.Error.find("lives"), std::string::npos) << record.Error;

    // Joining an absolute path to a folder with operator/ drops the folder, and settings/../../x
    // comes down to ../x, so neither lies inside the content folder.
    for (const char* outside : {"../secret", "/etc/hostname", "settings/../../x", ""}) {
        EXPECT_FALSE(Resources::LoadText(outside)) << outside;
    }
}

// Only regular files of a sane size are read: a pipe must not hold start-up, a folder or a huge
// file must not be taken for content, and a number beyond a double is a fault, not an abort.
TEST_F(ResourcesTest, OnlyRegularFilesOfASaneSizeAreReadAndEveryJsonFaultIsAnError) {
    // Opening a pipe for reading blocks while it has no writer, so the file type has to be known
    // before the open.
    ASSERT_EQ(::mkfifo((content / "pipe.json").c_str(), 0600), 0);
    std::filesystem::create_directories(content / "folder.json");
    Write("huge.json", std::string(Resources::MaxFileBytes + 1, ' '));
    // nlohmann/json throws out_of_range for this number, not parse_error, so catching parse errors
    // alone would let it escape.
    Write("overflow.json", R"({"fixedStep": 1e999})");
    const struct {
        const char* name;
        const char* error;
    } cases[] = {
        {"pipe", "\"pipe\" is not a regular file"},
        {"folder", "\"folder\" is not a regular file"},
        {"huge", "a content file may have at most 16777216"},
        {"overflow", "\"overflow\" is not valid JSON: number overflow parsing '1e999'"},
    };
    for (const auto& c : cases) {
        const auto loaded = Resources::LoadJson(c.name);
        EXPECT_FALSE(loaded) << c.name;
        EXPECT_NE(loaded.Error.find(c.error), std::string::npos) << loaded.Error;
    }
}

TEST(Resources, ContentFolderIsBesideTheExecutableUnlessOverridden) {
    ContentFolderOverride none(std::nullopt);
    EXPECT_EQ(Resources::ContentFolder(), std::filesystem::read_symlink("/proc/self/exe").parent_path() / "content");
    ContentFolderOverride::Set("/somewhere/content");
    // The subfolder in the name is kept, and .json is added at the end.
    EXPECT_EQ(Resources::PathOf("settings/game_settings"), "/somewhere/content/settings/game_settings.json");
}

}  // namespace
