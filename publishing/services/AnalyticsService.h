// publishing/services/AnalyticsService.h — the analytics record: every event the game logs is
// appended as one JSON object per line (local time, event name, parameters in order) to
// analytics.jsonl beside the preferences store. The file is only ever appended to.
#pragma once

#include "publishing/EventData.h"

#include <string>
#include <string_view>

class ConsentService;

class AnalyticsService {
public:
    static constexpr std::string_view FileName = "analytics.jsonl";

    explicit AnalyticsService(const ConsentService& consent);
    ~AnalyticsService();
    AnalyticsService(const AnalyticsService&) = delete;
    AnalyticsService& operator=(const AnalyticsService&) = delete;

    // Appends the event; false when it was not written: the player switched analytics off, no
    // data folder is open, or the file cannot be written (logged once until it works again).
    // Every target and timing goes to the same record.
    bool LogEvent(int targets, const std::string& name, const EventData& parameters, bool timed);

    // The line written for an event at the given local time.
    static std::string FormatLine(std::string_view localTime, const std::string& name, const EventData& parameters);

private:
    bool EnsureOpen();
    void Close();
    void WarnOnce(const std::string& message);

    const ConsentService& consent;
    int file = -1;
    bool warned = false;
};
