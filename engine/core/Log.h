// engine/core/Log.h — the engine's log: three levels, pluggable sinks, a console sink by default.
#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

enum class LogLevel { Info, Warning, Error };

// Receives every line written to the log. Sinks are called on the main thread.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view message) = 0;
};

class Log {
public:
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }

    template <class T, class... A>
    static void Info(fmt::format_string<T, A...> f, T&& a, A&&... rest) {
        Write(LogLevel::Info, fmt::format(f, std::forward<T>(a), std::forward<A>(rest)...));
    }
    template <class T, class... A>
    static void Warning(fmt::format_string<T, A...> f, T&& a, A&&... rest) {
        Write(LogLevel::Warning, fmt::format(f, std::forward<T>(a), std::forward<A>(rest)...));
    }
    template <class T, class... A>
    static void Error(fmt::format_string<T, A...> f, T&& a, A&&... rest) {
        Write(LogLevel::Error, fmt::format(f, std::forward<T>(a), std::forward<A>(rest)...));
    }

    static void Write(LogLevel level, std::string_view message);

    static void AddSink(LogSink* sink);
    static void RemoveSink(LogSink* sink);

    // The console sink writes to standard error, in colour only when it is a terminal.
    // Lines below the threshold are not printed (they still reach the other sinks).
    static void SetConsoleThreshold(LogLevel level);
    static void SetConsoleEnabled(bool enabled);
};

// Collects every line while it lives; for tests that check what was logged.
class LogCapture : public LogSink {
public:
    struct Line {
        LogLevel level;
        std::string message;
    };

    LogCapture();
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Write(LogLevel level, std::string_view message) override;

    const std::vector<Line>& Lines() const { return lines; }
    // True when some line of the given level (any level when omitted) contains the text.
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    int Count(std::string_view text) const;
    void Clear() { lines.clear(); }

private:
    std::vector<Line> lines;
};
