// publishing/services/DecisionSettings.cpp — reading the decision service's settings.
#include "publishing/services/DecisionSettings.h"

#include "engine/platform/FieldReader.h"
#include "engine/platform/Resources.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <numeric>

namespace {

// Turns the decision settings' JSON into a DecisionSettings record, refusing the whole record when
// a single field is wrong. Load goes through FromJson, which reads the top-level fields and hands
// the campaign list to ReadCampaigns, which hands each group list to ReadGroups. Every nested
// reader is given its own path and the same error text, so a fault deep in a group can be named in
// full. After loading, Find and TotalWeight answer from the finished record.
constexpr const char* ResourceName = "settings/decisions";
// A campaign's weights add up far inside the range of int.
constexpr std::size_t MaxCampaigns = 64;
constexpr std::size_t MaxGroups = 64;
constexpr int MaxWeight = 1'000'000;

void ReadText(FieldReader& f, const char* name, std::string& out) {
    f.String(name, out);
    if (f.Ok() && out.empty()) f.Fail(name, "must be a non-empty text");
}

// An http or https address without spaces or a fragment, so that the query the service adds
// is the whole query the endpoint sees.
bool IsEndpointAddress(const std::string& url) {
    const bool hasScheme = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
    const bool isPlain = std::all_of(url.begin(), url.end(), [](char c) {
        // The casts keep bytes of 0x80 and above from turning negative where char is signed. The
        // two bounds leave only visible ASCII, so spaces, control characters and accented letters
        // are refused.
        return static_cast<unsigned char>(c) > ' ' && static_cast<unsigned char>(c) < 0x7f && c != '#';
    });
    return hasScheme && isPlain;
}

void ReadGroups(FieldReader& f, std::vector<DecisionGroup>& out, std::string& error) {
    const nlohmann::json* list = f.Array("groups", Required.AtMost(MaxGroups));
    if (!list) return;
    // The loop stops once the reader is no longer Ok, so the entries after a faulty one are not
    // read.
    for (std::size_t i = 0; i < list->size() && f.Ok(); ++i) {
        FieldReader g((*list)[i], f.PathOf(fmt::format("groups[{}]", i)), error);
        g.OnlyKnown({"name", "weight"});
        DecisionGroup group;
        ReadText(g, "name", group.name);
        // A weight of 0 is accepted and keeps a group listed without a share; ReadCampaigns checks
        // the sum.
        g.Int("weight", group.weight, Required.In(0, MaxWeight));
        out.push_back(std::move(group));
    }
}

void ReadCampaigns(FieldReader& f, std::vector<DecisionCampaign>& out, std::string& error) {
    const nlohmann::json* list = f.Array("campaigns", Required.AtMost(MaxCampaigns));
    if (!list) return;
    for (std::size_t i = 0; i < list->size() && f.Ok(); ++i) {
        FieldReader c((*list)[i], f.PathOf(fmt::format("campaigns[{}]", i)), error);
        c.OnlyKnown({"decisionPoint", "parameter", "excludesNewPlayers", "groups"});
        DecisionCampaign campaign;
        ReadText(c, "decisionPoint", campaign.decisionPoint);
        ReadText(c, "parameter", campaign.parameter);
        c.Bool("excludesNewPlayers", campaign.excludesNewPlayers);
        ReadGroups(c, campaign.groups, error);
        // Weights of 0 and 0, or an empty list, are refused here, while 0 and 5 pass. Ok is tested
        // first so that this check only speaks when the campaign has read well so far.
        if (c.Ok() && campaign.TotalWeight() <= 0) c.Fail("groups", "must hold at least one group with a weight above 0");
        out.push_back(std::move(campaign));
    }
}

}  // namespace

// The int sum relies on the limits above: 64 groups of 1,000,000 make 64,000,000. An empty list
// gives 0.
int DecisionCampaign::TotalWeight() const {
    return std::accumulate(groups.begin(), groups.end(), 0, [](int sum, const DecisionGroup& g) { return sum + g.weight; });
}

// The first match wins when two campaigns share a decision point. The pointer leads into the
// campaigns vector, so it lasts only while that vector is unchanged.
const DecisionCampaign* DecisionSettings::Find(const std::string& decisionPoint) const {
    const auto it = std::find_if(campaigns.begin(), campaigns.end(),
                                 [&](const DecisionCampaign& c) { return c.decisionPoint == decisionPoint; });
    return it == campaigns.end() ? nullptr : &*it;
}

std::optional<DecisionSettings> DecisionSettings::FromJson(const nlohmann::json& json, std::string& error) {
    DecisionSettings s;
    error.clear();
    FieldReader f(json, Resources::PathOf(ResourceName).string() + ":", error);
    f.OnlyKnown({"answerDelaySeconds", "endpoint", "endpointTimeoutSeconds", "campaigns"});
    f.Float("answerDelaySeconds", s.answerDelaySeconds, Required.In(0, 60));
    // Read without ReadText because an empty endpoint is a valid choice here: it means deciding
    // locally.
    f.String("endpoint", s.endpoint);
    if (f.Ok() && !s.endpoint.empty() && !IsEndpointAddress(s.endpoint))
        f.Fail("endpoint", "must be empty or an http:// or https:// address without spaces or '#'");
    f.Float("endpointTimeoutSeconds", s.endpointTimeoutSeconds, Required.In(0.001, 600));
    ReadCampaigns(f, s.campaigns, error);
    if (!f.Ok()) return std::nullopt;
    return s;
}

std::optional<DecisionSettings> DecisionSettings::Load() { return LoadRecord<DecisionSettings>(ResourceName); }
