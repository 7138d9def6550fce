// publishing/services/DecisionService.h — the analytics service's decisions ("engagements"):
// which group of a remote test a player belongs to. Locally it assigns the player by a stable
// hash of a per-install identifier over the decision point's weighted groups, honours the
// request's "excludeUser" (and "ttexclude" where the campaign excludes new players) and answers
// after a short delay. When an endpoint is configured it asks that instead, with an http(s) GET
// carrying the parameters as a query, and reads the answer as a JSON object; a refused, slow,
// empty or malformed answer counts as no answer. Every answer, "no answer" too (an empty map),
// arrives through NimboEventHub::EngagementComplete, on the main thread, from Tick.
#pragma once

#include "publishing/EventData.h"
#include "publishing/services/DecisionSettings.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

class WebRequest;

class DecisionService {
public:
    // The stored per-install identifier.
    static constexpr std::string_view UserIdKey = "DecisionUserId";

    explicit DecisionService(const DecisionSettings& settings);
    ~DecisionService();
    DecisionService(const DecisionService&) = delete;
    DecisionService& operator=(const DecisionService&) = delete;

    // Takes a decision request; its answer follows through the engagement-complete notice with
    // the request's "testName" (else the decision point) as the test's name.
    void Request(const std::string& decisionPoint, const EventData& parameters);
    // Advances the requests by this much real time; answers the ones that are done.
    void Tick(float realSeconds);
    bool IsWaiting() const { return !pending.empty(); }

    // The player's identifier: made once (from the run's seed, so a seeded run replays the same
    // groups) and kept in the preferences store.
    const std::string& UserId();

    // The local decision: {"parameters": {<parameter>: <group>}}, or an empty map when the
    // decision point has no campaign or the player is excluded.
    nlohmann::json Decide(const std::string& decisionPoint, const EventData& parameters);
    // The group of the player in the campaign, by the stable hash of the identifier and the
    // decision point; null when no group has a weight.
    static const DecisionGroup* AssignGroup(std::string_view userId, const DecisionCampaign& campaign);
    // FNV-1a over the text, mixed so that every bit depends on every byte; the same on every
    // machine and build.
    static uint64_t StableHash(std::string_view text);
    // The endpoint's address with decisionPoint, userID and the parameters as a query.
    std::string EndpointUrl(const std::string& decisionPoint, const EventData& parameters);
    // The endpoint's answer as a JSON object; an empty map (and the reason in `why`) for a failed,
    // empty, oversized or malformed answer.
    static nlohmann::json ReadAnswer(const WebRequest& request, std::string& why);

private:
    struct Pending;

    DecisionSettings settings;
    std::vector<Pending> pending;
    std::string userId;
};
