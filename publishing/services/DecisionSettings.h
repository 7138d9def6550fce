// publishing/services/DecisionSettings.h — the decision service's tuning, authored in
// content/settings/decisions.json: how long the local service takes to answer, the optional
// decision endpoint it asks instead, and the campaign of each decision point with its weighted
// groups.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

struct DecisionGroup {
    std::string name;  // the value answered under the campaign's parameter
    int weight = 1;    // share of the players, against the other groups' weights
};

struct DecisionCampaign {
    std::string decisionPoint;  // "needGLD"
    std::string parameter;      // the answer's key under "parameters" ("gldVersion")
    // Players new to the game (the request's "ttexclude" true) get no group when set.
    bool excludesNewPlayers = false;
    std::vector<DecisionGroup> groups;  // at least one, weights adding up to more than 0

    int TotalWeight() const;
};

struct DecisionSettings {
    float answerDelaySeconds = 0.3f;  // the local service's time to answer (real seconds)
    // An http(s) address asked instead of deciding locally; empty: decide locally.
    std::string endpoint;
    float endpointTimeoutSeconds = 5;  // an endpoint slower than this counts as no answer
    std::vector<DecisionCampaign> campaigns;

    // The campaign of the decision point, or null.
    const DecisionCampaign* Find(const std::string& decisionPoint) const;

    // Every field is required; on failure `error` names the field and nothing is returned.
    static std::optional<DecisionSettings> FromJson(const nlohmann::json& json, std::string& error);
    // content/settings/decisions.json; nothing, after logging that one line, when faulty.
    static std::optional<DecisionSettings> Load();
};
