/*
 * Uses real child processes to check that stored values survive a killed writer and two writers at
 * once. Each process opens the store itself after the fork, so no open store is shared across it.
 * A child cannot report through the parent's test framework, so it answers by pipe or exit status.
 */
#include "engine/platform/Preferences.h"

#include "engine/core/Log.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string Key(const char* prefix, int i) { return std::string(prefix) + std::to_string(i); }

// A write that fails has no result to look at here, so failures are noticed by counting logged
// errors.
struct ErrorCounter : LogSink {
    int errors = 0;
    void Write(LogLevel level, std::string_view) override { errors += level == LogLevel::Error ? 1 : 0; }
};

TEST(PreferencesProcesses, AKilledWriterLosesNoWriteWhoseCallReturned) {
    TempFolder folder;
    int acknowledgements[2];
    ASSERT_EQ(pipe(acknowledgements), 0);
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        // Each side closes the pipe end it does not use. If the parent kept the writing end, its
        // reads would never see the end of the data after the child died.
        close(acknowledgements[0]);
        if (!Preferences::Open(folder.Path())) _exit(2);
        for (int i = 0; i < 10'000; ++i) {
            Preferences::SetInt(Key("write-", i), i);
            // Sent after SetInt has returned, so a number in the pipe stands for a finished write.
            if (write(acknowledgements[1], &i, sizeof i) != sizeof i) _exit(3);
        }
        _exit(0);
    }
    close(acknowledgements[1]);
    int acknowledged = -1;
    int value = 0;
    while (acknowledged < 2'000 && read(acknowledgements[0], &value, sizeof value) == sizeof value) {
        acknowledged = value;
    }
    kill(writer, SIGKILL);
    // Writes acknowledged between the last read and the kill are still in the pipe.
    while (read(acknowledgements[0], &value, sizeof value) == sizeof value) acknowledged = value;
    close(acknowledgements[0]);
    int status = 0;
    waitpid(writer, &status, 0);
    // Had the child completed all 10,000 writes before the kill, nothing would have been
    // interrupted and the test would prove nothing.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended on its own (status " << status << ")";
    ASSERT_GE(acknowledged, 2'000);

    ASSERT_TRUE(Preferences::Open(folder.Path()));
    // Numbers arrive in order, so the last one received vouches for every write from 0 up to it.
    for (int i = 0; i <= acknowledged; ++i) ASSERT_EQ(Preferences::GetInt(Key("write-", i), -1), i);
}

TEST(PreferencesProcesses, TwoProcessesWritingAtOnceKeepEveryWrite) {
    TempFolder folder;
    constexpr int Writes = 300;
    const auto writeAll = [&](const char* prefix) {
        ErrorCounter counter;
        Log::AddSink(&counter);
        const bool opened = Preferences::Open(folder.Path());
        for (int i = 0; i < Writes; ++i) Preferences::SetInt(Key(prefix, i), i);
        Log::RemoveSink(&counter);
        return opened && counter.errors == 0;
    };
    const pid_t other = fork();
    ASSERT_GE(other, 0);
    // _exit leaves at once, without running the exit handlers and buffered output inherited from
    // the parent.
    if (other == 0) _exit(writeAll("child-") ? 0 : 1);
    EXPECT_TRUE(writeAll("parent-"));
    int status = 0;
    waitpid(other, &status, 0);
    // Waiting first means the child's last write is done before the parent, whose store is still
    // open, looks for it.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other process failed: " << status;

    for (int i = 0; i < Writes; ++i) {
        EXPECT_EQ(Preferences::GetInt(Key("child-", i), -1), i);
        EXPECT_EQ(Preferences::GetInt(Key("parent-", i), -1), i);
    }
}

}  // namespace
