// publishing/services/PublishingSettings.h — the local services' tuning, authored in
// content/settings/publishing.json: how soon they are ready, the pacing of the cards, the
// connectivity check's host, the host of the publisher's pages, the leaderboard and the
// promotional cards.
#pragma once

#include "publishing/services/PromoCard.h"
#include "publishing/services/PublishingTexts.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

struct PublishingSettings {
    float readyDelaySeconds = 0.5f;  // from Setup to the ready notice (real seconds)
    // From readiness to the session-start card being ready; negative: no session-start card.
    float sessionStartCardSeconds = -1;
    // Races the player must have finished before a session opens with a card: a player meets
    // the game itself before its first advertisement. 0 offers one from the very first session.
    int sessionStartAfterRaces = 0;
    float interstitialIntervalSeconds = 120;  // at least this long between two interstitial cards
    float cardCountdownSeconds = 5;           // an interstitial or banner card closes itself after this
    float rewardedCountdownSeconds = 10;      // a rewarded card pays when watched this long
    std::string pingHost;                     // host of the connectivity check (https)
    std::string linkHost;                     // host of the terms, privacy and apps pages (https)
    std::string leaderboardId = "total_score";
    std::vector<PromoCard> cards;             // shown in turn; at least one
    PublishingTexts texts;

    // The connectivity check's address on the ping host.
    std::string NetworkCheckUrl() const;
    // The publisher's pages on the link host: terms of use, privacy policy, its other games.
    std::string TermsOfUseUrl() const;
    std::string PrivacyPolicyUrl() const;
    std::string AppsUrl() const;

    // Every field is required; on failure `error` names the field and nothing is returned.
    static std::optional<PublishingSettings> FromJson(const nlohmann::json& json, std::string& error);
    // content/settings/publishing.json; nothing, after logging that one line, when faulty.
    static std::optional<PublishingSettings> Load();
};
