/*
 * Drives the static Log from the calling side and looks at what comes out: text kept by a
 * LogCapture, calls counted by a hand-written LogSink, and a stderr that refuses to take a line.
 */
#include "engine/core/Log.h"
#include "support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

TEST(Log, CaptureSeesEveryLevelWithItsText) {
    LogCapture capture;
    Log::Info("GameController: Loaded Main scene.");
    Log::Warning("Slide: {} boosters", 3);
    Log::Error("broken");
    ASSERT_EQ(capture.Lines().size(), 3u);
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "Loaded Main scene."));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Slide: 3 boosters"));
    EXPECT_FALSE(capture.Contains(LogLevel::Info, "broken"));
}

TEST(Log, SinkRemovingItselfWhileCalledIsSafe) {
    struct OneShot : LogSink {
        int calls = 0;
        void Write(LogLevel, std::string_view) override {
            ++calls;
            // Removal happens while this very line is being handed out, so the second line no
            // longer reaches the sink and calls stays at 1.
            Log::RemoveSink(this);
        }
    } sink;
    LogCapture capture;
    Log::AddSink(&sink);
    Log::Info("first");
    Log::Info("second");
    EXPECT_EQ(sink.calls, 1);
    EXPECT_EQ(capture.Lines().size(), 2u);
}

// A console sent to a file that cannot grow (a full disk) drops the line; it never throws.
TEST(Log, AConsoleThatCannotBeWrittenLosesTheLineNotTheGame) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    std::fflush(stderr);
    // Keeps the real stderr open under a second descriptor, because the dup2 below replaces it;
    // without this copy nothing could restore the console.
    const int console = dup(STDERR_FILENO);
    dup2(fileno(file), STDERR_FILENO);
    {
        FileSizeLimit full(0);
        EXPECT_NO_THROW(Log::Error("Preferences: cannot save"));
        EXPECT_NO_THROW(Log::Warning("Analytics: cannot write"));
    }
    dup2(console, STDERR_FILENO);
    close(console);
    std::fclose(file);
}
