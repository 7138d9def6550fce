// publishing/services/PublishingSettings.cpp — reading the services' settings, field by field.
#include "publishing/services/PublishingSettings.h"

#include "engine/platform/FieldReader.h"
#include "engine/platform/Resources.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

// Builds a PublishingSettings from JSON, or gives up with one error text. The outer FieldReader
// and the nested ones for the cards and the texts all get the same error string, and the record is
// returned only if the reader is still good after the last check. Each later check asks Ok first,
// so the first fault is the one reported. The hosts are tested after everything is read, because
// the address methods simply join them to a fixed scheme and path.
constexpr const char* ResourceName = "settings/publishing";

// Up to an hour; a negative session-start time means no session-start card.
void ReadSeconds(FieldReader& f, const char* name, bool allowNegative, float& out) {
    // Of the five callers only sessionStartCardSeconds passes true, so -1 is accepted there but
    // refused for readyDelaySeconds.
    f.Float(name, out, Required.In(allowNegative ? -3600 : 0, 3600));
}

void ReadText(FieldReader& f, const char* name, std::string& out) {
    f.String(name, out);
    // Ok is asked first so that a field that has already failed is not reported again as empty.
    if (f.Ok() && out.empty()) f.Fail(name, "must be a non-empty text");
}

// A bare host name, optionally with a port: the setting must not be able to change the scheme,
// the path or the query of the address it goes into.
bool IsHostName(const std::string& host) {
    // An empty host would pass this test; ReadText has refused it before. "host:8080" passes,
    // "host/path" fails at the slash.
    return std::all_of(host.begin(), host.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
               c == ':';
    });
}

void ReadCards(FieldReader& f, std::vector<PromoCard>& out, std::string& error) {
    const nlohmann::json* list = f.Array("cards", Required.AtMost(64));
    if (!list) return;
    if (list->empty()) return f.Fail("cards", "must be a list of at least one card");
    // Stops at the first faulty card, so later cards cannot overwrite its message.
    for (std::size_t i = 0; i < list->size() && f.Ok(); ++i) {
        // The label carries the index, so a fault in the third card is reported under "cards[2]".
        FieldReader card((*list)[i], fmt::format("cards[{}]", i), error);
        card.OnlyKnown({"kind", "title", "text"});
        PromoCard read;
        ReadText(card, "kind", read.kind);
        ReadText(card, "title", read.title);
        ReadText(card, "text", read.text);
        // A kind that could not be read keeps its own message instead of getting this one.
        if (card.Ok() && read.kind != "tube" && read.kind != "skin" && read.kind != "track")
            card.Fail("kind", "must be \"tube\", \"skin\" or \"track\"");
        out.push_back(std::move(read));
    }
}

void ReadTexts(FieldReader& f, PublishingTexts& out, std::string& error) {
    const nlohmann::json* json = f.Get("texts", Required);
    if (!json) return;
    FieldReader texts(*json, "texts", error);
    std::vector<std::string_view> names;
    // ForEach runs twice over the same list: first to collect the permitted names, then to fill
    // the texts. A text added to ForEach is therefore both allowed and required without a change
    // here. The views stay valid because the names are string literals.
    PublishingTexts::ForEach(out, [&](const char* name, std::string&) { names.push_back(name); });
    texts.OnlyKnown(names);
    PublishingTexts::ForEach(out, [&](const char* name, std::string& text) { ReadText(texts, name, text); });
}

}  // namespace

std::string PublishingTexts::WithNumber(const std::string& text, int number) {
    std::string result = text;
    const std::string value = std::to_string(number);
    // The search resumes behind the inserted digits. For "Closes in {0}s" and 5 the marker is at
    // 10, three characters become one, and the search goes on from 11. A text without the marker
    // comes back unchanged.
    for (std::size_t at = result.find("{0}"); at != std::string::npos; at = result.find("{0}", at + value.size())) {
        result.replace(at, 3, value);
    }
    return result;
}

std::string PublishingSettings::NetworkCheckUrl() const { return "https://" + pingHost + "/Morvane-Test"; }
std::string PublishingSettings::TermsOfUseUrl() const { return "https://" + linkHost + "/atou"; }
std::string PublishingSettings::PrivacyPolicyUrl() const { return "https://" + linkHost + "/privacy"; }
std::string PublishingSettings::AppsUrl() const { return "https://" + linkHost + "/apps"; }

std::optional<PublishingSettings> PublishingSettings::FromJson(const nlohmann::json& json, std::string& error) {
    PublishingSettings s;
    // Keeps a message from an earlier call from being taken for a result of this one.
    error.clear();
    FieldReader f(json, Resources::PathOf(ResourceName).string() + ":", error);
    // A new setting needs its name in this list as well as a read below.
    f.OnlyKnown({"readyDelaySeconds", "sessionStartCardSeconds", "sessionStartAfterRaces", "interstitialIntervalSeconds", "cardCountdownSeconds",
                 "rewardedCountdownSeconds", "pingHost", "linkHost", "leaderboardId", "cards", "texts"});
    ReadSeconds(f, "readyDelaySeconds", false, s.readyDelaySeconds);
    ReadSeconds(f, "sessionStartCardSeconds", true, s.sessionStartCardSeconds);
    f.Int("sessionStartAfterRaces", s.sessionStartAfterRaces, Required.In(0, 1000000));
    ReadSeconds(f, "interstitialIntervalSeconds", false, s.interstitialIntervalSeconds);
    ReadSeconds(f, "cardCountdownSeconds", false, s.cardCountdownSeconds);
    ReadSeconds(f, "rewardedCountdownSeconds", false, s.rewardedCountdownSeconds);
    ReadText(f, "pingHost", s.pingHost);
    ReadText(f, "linkHost", s.linkHost);
    ReadText(f, "leaderboardId", s.leaderboardId);
    ReadCards(f, s.cards, error);
    ReadTexts(f, s.texts, error);
    for (auto [name, host] : {std::pair{"pingHost", &s.pingHost}, std::pair{"linkHost", &s.linkHost}}) {
        if (f.Ok() && !IsHostName(*host))
            f.Fail(name, "must be a bare host name (letters, digits, '.', '-', and an optional ':port')");
    }
    if (!f.Ok()) return std::nullopt;
    return s;
}

std::optional<PublishingSettings> PublishingSettings::Load() { return LoadRecord<PublishingSettings>(ResourceName); }
