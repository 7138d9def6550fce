// engine/core/Log.cpp — log dispatch and the console sink.
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <iterator>
#include <unistd.h>

namespace {

struct LogState {
    std::vector<LogSink*> sinks;
    LogLevel consoleThreshold = LogLevel::Info;
    bool consoleEnabled = true;
#ifdef __EMSCRIPTEN__
    bool colour = false;  // the browser's console shows a terminal's colour codes as text
#else
    bool colour = isatty(fileno(stderr)) != 0;
#endif
};

LogState& State() {
    static LogState state;
    return state;
}

void WriteConsole(LogLevel level, std::string_view message) {
    LogState& s = State();
    if (!s.consoleEnabled || level < s.consoleThreshold) return;
    static constexpr const char* names[] = {"info", "warning", "error"};
    static constexpr const char* colours[] = {"\x1b[2m", "\x1b[33m", "\x1b[31m"};
    const int i = static_cast<int>(level);
    // Formatted whole (on the stack, for a line of usual length) and written with one call that
    // reports rather than throws: a console sent to a file on a full disk loses the line, never the game.
    fmt::memory_buffer line;
    if (s.colour) {
        fmt::format_to(std::back_inserter(line), "{}[{}] {}\x1b[0m\n", colours[i], names[i], message);
    } else {
        fmt::format_to(std::back_inserter(line), "[{}] {}\n", names[i], message);
    }
    (void)std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    WriteConsole(level, message);
    // Copy, so that a sink may remove itself (or another) while being called; the copies are
    // kept (one for each depth of a sink logging in turn), so a line takes nothing from the heap.
    thread_local std::deque<std::vector<LogSink*>> copies;
    thread_local size_t depth = 0;
    if (depth == copies.size()) copies.emplace_back();
    std::vector<LogSink*>& sinks = copies[depth++];
    sinks = State().sinks;
    for (LogSink* sink : sinks) sink->Write(level, message);
    --depth;
}

void Log::AddSink(LogSink* sink) { State().sinks.push_back(sink); }

void Log::RemoveSink(LogSink* sink) {
    auto& sinks = State().sinks;
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void Log::SetConsoleThreshold(LogLevel level) { State().consoleThreshold = level; }
void Log::SetConsoleEnabled(bool enabled) { State().consoleEnabled = enabled; }

LogCapture::LogCapture() { Log::AddSink(this); }
LogCapture::~LogCapture() { Log::RemoveSink(this); }

void LogCapture::Write(LogLevel level, std::string_view message) {
    lines.push_back({level, std::string(message)});
}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(lines.begin(), lines.end(), [&](const Line& l) {
        return l.level == level && l.message.find(text) != std::string::npos;
    });
}

int LogCapture::Count(std::string_view text) const {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const Line& l) {
        return l.message.find(text) != std::string::npos;
    }));
}
