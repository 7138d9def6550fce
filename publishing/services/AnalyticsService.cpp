// publishing/services/AnalyticsService.cpp — formatting and appending the record's lines.
#include "publishing/services/AnalyticsService.h"

#include "engine/core/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Preferences.h"
#include "publishing/services/ConsentService.h"
#include "publishing/services/DecisionService.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// "2026-03-09T17:05:42.123", local time.
std::string LocalTimeText() {
    const DateTime now = Clock::Now();
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}", now.Year(), now.Month(), now.Day(), now.Hour(),
                       now.Minute(), now.Second(), now.Millisecond());
}

// One record in one append, whole or not at all: a disk that fills part way through the record
// gets the part taken back, so that a reader never meets a cut line. False (errno set) when the
// record was not written.
bool AppendRecord(int file, const std::string& text) {
    struct stat before {};
    if (fstat(file, &before) != 0) return false;
    ssize_t n = -1;
    do {
        n = write(file, text.data(), text.size());
    } while (n < 0 && errno == EINTR);
    if (n == static_cast<ssize_t>(text.size())) return true;
    const int reason = n < 0 ? errno : ENOSPC;
    if (n > 0 && ftruncate(file, before.st_size) != 0) {
        // The part cannot be taken back: end it, so that the next record starts on a line of its own.
        (void)!write(file, "\n", 1);
    }
    errno = reason;
    return false;
}

}  // namespace

AnalyticsService::AnalyticsService(const ConsentService& consentService, DecisionService& decisionService)
    : consent(consentService), decisions(decisionService) {}

AnalyticsService::~AnalyticsService() { Close(); }

std::string AnalyticsService::FormatLine(std::string_view localTime, const std::string& name, const EventData& parameters) {
    nlohmann::ordered_json line;
    line["time"] = localTime;
    line["event"] = name;
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    for (const auto& parameter : parameters) {
        std::visit([&](const auto& v) { values[parameter.first] = v; }, parameter.second);
    }
    line["parameters"] = std::move(values);
    // Texts that are not valid UTF-8 are written with replacement characters rather than lost.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

bool AnalyticsService::LogEvent(int /*targets*/, const std::string& name, const EventData& parameters, bool /*timed*/) {
    if (!consent.IsAnalyticsAllowed()) return false;
    if (!EnsureOpen()) return false;
    if (!AppendRecord(file, FormatLine(LocalTimeText(), name, parameters))) {
        WarnOnce(fmt::format("Analytics: cannot write to {}: {}", FileName, std::strerror(errno)));
        Close();
        return false;
    }
    warned = false;
    return true;
}

bool AnalyticsService::RequestEngagement(const std::string& decisionPoint, const EventData& parameters) {
    if (!consent.IsAnalyticsAllowed()) {
        Log::Info("Analytics: no decision at {}: analytics is switched off", decisionPoint);
        return false;
    }
    decisions.Request(decisionPoint, parameters);
    return true;
}

bool AnalyticsService::EnsureOpen() {
    if (file >= 0) return true;
    const std::filesystem::path store = Preferences::FilePath();
    if (store.empty()) {
        WarnOnce("Analytics: no data folder is open; events are not kept");
        return false;
    }
    const std::filesystem::path path = store.parent_path() / FileName;
    file = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (file < 0) {
        WarnOnce(fmt::format("Analytics: cannot open {}: {}", path.string(), std::strerror(errno)));
        return false;
    }
    return true;
}

void AnalyticsService::Close() {
    if (file >= 0) close(file);
    file = -1;
}

void AnalyticsService::WarnOnce(const std::string& message) {
    if (warned) return;
    warned = true;
    Log::Warning(message);
}
