// publishing/LogDNA.h — hands analytics events to the façade, and writes them to the log.
#pragma once

#include "publishing/EventData.h"

#include <string>

class LogDNA {
public:
    // True when the event went out (false before the services are ready).
    static bool Send(const std::string& event_name, const EventData& event_data);
    static void LogEventToConsole(const std::string& event_name, const EventData& data);
};
