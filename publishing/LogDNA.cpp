// publishing/LogDNA.cpp — sending through the façade and the log lines.
#include "publishing/LogDNA.h"

#include "engine/core/Log.h"
#include "publishing/NimboWrapper.h"

#include <fmt/format.h>

namespace {

// Writes each analytics event to the log first, one line per value, then hands it to the façade
// and gives the façade's answer back to the caller.
std::string ValueText(const EventValue& value) {
    return std::visit([](const auto& v) { return fmt::format("{}", v); }, value);
}

}  // namespace

bool LogDNA::Send(const std::string& event_name, const EventData& event_data) {
    LogEventToConsole(event_name, event_data);
    NimboWrapper* nimbo = NimboWrapper::Instance();
    // Without a façade the result is false, though the event is in the log by then.
    return nimbo && nimbo->LogEvent(event_name, event_data);
}

void LogDNA::LogEventToConsole(const std::string& event_name, const EventData& data) {
    Log::Info("#### DELTA DNA EVENT");
    Log::Info("Event Name::" + event_name);
    for (const auto& [name, value] : data) Log::Info(name + "::" + ValueText(value));
}
