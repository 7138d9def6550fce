// publishing/services/AnalyticsService.h — the analytics record: every event the game logs is
// appended as one JSON object per line (local time, event name, parameters in order) to
// analytics.jsonl beside the preferences store. The file is only ever appended to. It also takes
// the game's decision requests for its decision service.
#pragma once

#include "publishing/EventData.h"

#include <string>
#include <string_view>

class ConsentService;
class DecisionService;

class AnalyticsService {
public:
    static constexpr std::string_view FileName = "analytics.jsonl";

    AnalyticsService(const ConsentService& consent, DecisionService& decisions);
    ~AnalyticsService();
    AnalyticsService(const AnalyticsService&) = delete;
    AnalyticsService& operator=(const AnalyticsService&) = delete;

    // Appends the event; false when it was not written: the player switched analytics off, no
    // data folder is open, or the file cannot be written (logged once until it works again).
    // Every target and timing goes to the same record.
    bool LogEvent(int targets, const std::string& name, const EventData& parameters, bool timed);

    // Asks the decision service for a decision at the point; the answer follows through
    // NimboEventHub::EngagementComplete. False, and nothing asked, while the player has switched
    // analytics off: a player who keeps no record takes part in no test.
    bool RequestEngagement(const std::string& decisionPoint, const EventData& parameters);

    // The line written for an event at the given local time.
    static std::string FormatLine(std::string_view localTime, const std::string& name, const EventData& parameters);

private:
    bool EnsureOpen();
    void Close();
    void WarnOnce(const std::string& message);

    const ConsentService& consent;
    DecisionService& decisions;
    int file = -1;
    bool warned = false;
};
