// publishing/services/PublishingSettings.cpp — reading the services' settings, field by field.
#include "publishing/services/PublishingSettings.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace {

bool ReadSeconds(const nlohmann::json& json, const char* name, bool allowNegative, float& out, std::string& error) {
    auto it = json.find(name);
    if (it == json.end() || !it->is_number() || (!allowNegative && it->get<double>() < 0)) {
        error = fmt::format("field '{}' must be {}", name, allowNegative ? "a number of seconds" : "a number of seconds, 0 or more");
        return false;
    }
    out = it->get<float>();
    return true;
}

bool ReadText(const nlohmann::json& json, const char* name, std::string& out, std::string& error) {
    auto it = json.find(name);
    if (it == json.end() || !it->is_string() || it->get<std::string>().empty()) {
        error = fmt::format("field '{}' must be a non-empty text", name);
        return false;
    }
    out = it->get<std::string>();
    return true;
}

// A bare host name, optionally with a port: the setting must not be able to change the scheme,
// the path or the query of the address it goes into.
bool IsHostName(const std::string& host) {
    return std::all_of(host.begin(), host.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
               c == ':';
    });
}

bool ReadCards(const nlohmann::json& json, std::vector<PromoCard>& out, std::string& error) {
    auto it = json.find("cards");
    if (it == json.end() || !it->is_array() || it->empty()) {
        error = "field 'cards' must be a list of at least one card";
        return false;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
        const nlohmann::json& card = (*it)[i];
        PromoCard read;
        std::string fieldError;
        if (!card.is_object() || !ReadText(card, "kind", read.kind, fieldError) ||
            !ReadText(card, "title", read.title, fieldError) || !ReadText(card, "text", read.text, fieldError)) {
            error = fmt::format("cards[{}]: {}", i, fieldError.empty() ? "must be an object" : fieldError);
            return false;
        }
        if (read.kind != "tube" && read.kind != "skin" && read.kind != "track") {
            error = fmt::format("cards[{}]: field 'kind' must be \"tube\", \"skin\" or \"track\"", i);
            return false;
        }
        out.push_back(std::move(read));
    }
    return true;
}

bool ReadTexts(const nlohmann::json& json, PublishingTexts& out, std::string& error) {
    auto it = json.find("texts");
    if (it == json.end() || !it->is_object()) {
        error = "field 'texts' must be an object of texts";
        return false;
    }
    PublishingTexts::ForEach(out, [&](const char* name, std::string& text) {
        if (!error.empty()) return;
        if (!ReadText(*it, name, text, error)) error = "texts: " + error;
    });
    return error.empty();
}

}  // namespace

std::string PublishingTexts::WithNumber(const std::string& text, int number) {
    std::string result = text;
    const std::string value = std::to_string(number);
    for (std::size_t at = result.find("{0}"); at != std::string::npos; at = result.find("{0}", at + value.size())) {
        result.replace(at, 3, value);
    }
    return result;
}

std::string PublishingSettings::NetworkCheckUrl() const { return "https://" + pingHost + "/Morvane-Test"; }

std::optional<PublishingSettings> PublishingSettings::FromJson(const nlohmann::json& json, std::string& error) {
    if (!json.is_object()) {
        error = "the settings must be a JSON object of fields";
        return std::nullopt;
    }
    PublishingSettings s;
    error.clear();
    const bool ok = ReadSeconds(json, "readyDelaySeconds", false, s.readyDelaySeconds, error) &&
                    ReadSeconds(json, "sessionStartCardSeconds", true, s.sessionStartCardSeconds, error) &&
                    ReadSeconds(json, "interstitialIntervalSeconds", false, s.interstitialIntervalSeconds, error) &&
                    ReadSeconds(json, "cardCountdownSeconds", false, s.cardCountdownSeconds, error) &&
                    ReadSeconds(json, "rewardedCountdownSeconds", false, s.rewardedCountdownSeconds, error) &&
                    ReadText(json, "pingHost", s.pingHost, error) && ReadText(json, "leaderboardId", s.leaderboardId, error) &&
                    ReadCards(json, s.cards, error) && ReadTexts(json, s.texts, error);
    if (!ok) return std::nullopt;
    if (!IsHostName(s.pingHost)) {
        error = "field 'pingHost' must be a bare host name (letters, digits, '.', '-', and an optional ':port')";
        return std::nullopt;
    }
    return s;
}
