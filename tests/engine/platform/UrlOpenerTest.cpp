/*
 * Checks which addresses may be handed to an outside program, and how that program is started and
 * watched. A small shell script takes the place of the real opener and records its arguments, so a
 * test can see exactly what arrived. Open returns without waiting for the program, so
 * WaitForLaunched has to come before looking at the script's output or at a logged exit failure.
 */
#include "engine/platform/UrlOpener.h"

#include "engine/core/Log.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include <sys/stat.h>

namespace {

// An opener that writes how many arguments it got and the first one beside itself.
std::filesystem::path MakeRecordingOpener(const TempFolder& folder) {
    const auto program = folder / "opener";
    // The stream is closed again by the end of this statement, which matters because Linux refuses
    // to run a file that is still open for writing.
    std::ofstream(program) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"$(dirname \"$0\")/arguments\"\n";
    chmod(program.c_str(), 0700);
    return program;
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(UrlOpener, OnlyHttpAndHttpsAddressesWithAHostAreAllowed) {
    for (const char* allowed : {"https://example.com", "http://example.com/terms?lang=en#top", "HTTPS://Example.com/",
                                "https://example.com/caf%C3%A9", "https://例え.jp/"}) {
        EXPECT_TRUE(UrlOpener::IsAllowed(allowed)) << allowed;
    }
    // A leading hyphen could be read as an option by the opener, and the addresses with a space,
    // tab or line break could be taken for more than one argument.
    for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "-https://example.com", "--help",
                                "ftp://example.com", "mailto:someone@example.com", "https:example.com", "https://",
                                "https:///etc/passwd", " https://example.com", "https://exa mple.com",
                                "https://example.com\n--new-window", "https://example.com\t", ""}) {
        EXPECT_FALSE(UrlOpener::IsAllowed(refused)) << refused;
    }
}

TEST(UrlOpener, TheAddressReachesTheOpenerAsOneArgumentUntouchedByAnyShell) {
    TempFolder folder;
    UrlOpener::SetProgram(MakeRecordingOpener(folder).string());
    // A shell would run the touch command, with ${IFS} standing for the space, and leave a file
    // named pwned.
    const std::string url = "https://example.com/?a=1&b=$(touch${IFS}pwned);c=`id`|d>e'f\"g";
    ASSERT_TRUE(UrlOpener::Open(url));
    UrlOpener::WaitForLaunched();
    EXPECT_EQ(ReadFile(folder / "arguments"), "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "pwned"));
    // The command could also have run in the test's own working directory, so that is checked as
    // well.
    EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST(UrlOpener, RefusedAddressesStartNothingAndWarn) {
    TempFolder folder;
    UrlOpener::SetProgram(MakeRecordingOpener(folder).string());
    LogCapture log;
    EXPECT_FALSE(UrlOpener::Open("file:///etc/passwd"));
    // Waiting here means that an opener started by mistake would have written its file before the
    // next check.
    UrlOpener::WaitForLaunched();
    EXPECT_FALSE(std::filesystem::exists(folder / "arguments"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "file:///etc/passwd"));
}

TEST(UrlOpener, AnOpenerThatFailsOrIsMissingIsLogged) {
    LogCapture log;
    // The standard command false starts normally and exits with a failure, so Open succeeds and
    // the error is logged only by the time of the wait.
    UrlOpener::SetProgram("false");
    EXPECT_TRUE(UrlOpener::Open("https://example.com/a"));
    UrlOpener::WaitForLaunched();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "could not open https://example.com/a"));

    UrlOpener::SetProgram("splashdown-no-such-opener");
    EXPECT_FALSE(UrlOpener::Open("https://example.com/b"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "could not start splashdown-no-such-opener"));
}

}  // namespace
