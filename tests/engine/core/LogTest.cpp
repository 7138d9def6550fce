#include "engine/core/Log.h"

#include <gtest/gtest.h>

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
