// The track builder as the build runs it: the same build list always gives the same bytes (the
// ones shipped in the content folder), and a faulty list stops it with one line naming the
// file and the field, leaving no stored track behind.
#include "support/TempFolder.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

using ::testing::HasSubstr;

namespace {

// Runs the track builder as a separate process and judges it by its exit code, its output file and
// its error text. RunBuilder sends that text to a log, which Read loads for the checks and failure
// messages. The good lists are built twice and compared with each other and with the content
// folder; the faulty one must fail without output. A file that can't be opened reads as an empty
// string.
std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Gives the builder's exit code, or -1 if it did not exit normally. The quotes keep paths with
// spaces whole in the shell, and each run overwrites the log.
int RunBuilder(const std::filesystem::path& input, const std::filesystem::path& output, const std::filesystem::path& log) {
    const std::string command = fmt::format("'{}' --pieces '{}/tracks/pieces.json' --input '{}' --output '{}' 2>'{}'", TRACK_BUILDER,
                                            SOURCE_CONTENT, input.string(), output.string(), log.string());
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class TrackBuilderTest : public ::testing::TestWithParam<int> {
protected:
    TempFolder folder;
};

TEST_P(TrackBuilderTest, TheSameBuildListAlwaysGivesTheSameBytes) {
    // Parameter 1 becomes "01", which names both 01.build.json and 01.track.json.
    const std::string number = fmt::format("{:02}", GetParam());
    const std::filesystem::path list = std::filesystem::path(SOURCE_CONTENT) / "tracks" / (number + ".build.json");
    ASSERT_EQ(RunBuilder(list, folder / "first.json", folder / "log"), 0) << Read(folder / "log");
    ASSERT_EQ(RunBuilder(list, folder / "second.json", folder / "log"), 0) << Read(folder / "log");
    const std::string first = Read(folder / "first.json");
    // Two missing or empty outputs would compare equal, so the size is checked first.
    EXPECT_GT(first.size(), 1000u);
    EXPECT_EQ(first, Read(folder / "second.json"));
    const char* content = std::getenv("SPLASHDOWN_CONTENT_DIR");
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(first, Read(std::filesystem::path(content) / "tracks" / (number + ".track.json"))) << "the shipped track is this build";
}

// Range leaves out its end: tracks 1 to 8, named Track01 to Track08.
INSTANTIATE_TEST_SUITE_P(Tracks, TrackBuilderTest, ::testing::Range(1, 9), [](const auto& info) { return fmt::format("Track{:02}", info.param); });

TEST(TrackBuilderFaults, AFaultyListStopsTheBuilderWithOneLine) {
    TempFolder folder;
    std::ofstream(folder / "bad.build.json") << R"({"name": "Bad", "pieces": [{"piece": "start_long"}, {"piece": "loop_the_loop"}],
      "finishPool": {"left": [], "center": [], "right": []}})";
    EXPECT_EQ(RunBuilder(folder / "bad.build.json", folder / "out.json", folder / "log"), 1);
    const std::string log = Read(folder / "log");
    // The index counts from 0, so pieces[1] is the second entry, the unknown one.
    EXPECT_THAT(log, HasSubstr("bad.build.json: pieces[1]: there is no piece named 'loop_the_loop'"));
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1);
    EXPECT_FALSE(std::filesystem::exists(folder / "out.json"));
}

}  // namespace
