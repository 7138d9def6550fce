// publishing/services/DecisionService.cpp — local assignment, the endpoint's query and answers.
#include "publishing/services/DecisionService.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/WebRequest.h"
#include "publishing/services/NimboEventHub.h"

#include <fmt/format.h>

#include <memory>

namespace {

// An answer larger than this is not a decision.
constexpr std::size_t MaxAnswerBytes = 64 * 1024;

// Spreads every input bit over the whole word, as the last stage of SplitMix64 does. Each step can
// be undone, so two different inputs never give the same output; zero stays zero.
uint64_t Mix(uint64_t x) {
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ull;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

// The first match wins. The pointer leads into the caller's parameters and is good only as long as
// they are.
const EventValue* Find(const EventData& parameters, std::string_view name) {
    for (const auto& [key, value] : parameters) {
        if (key == name) return &value;
    }
    return nullptr;
}

bool IsTrue(const EventData& parameters, std::string_view name) {
    const EventValue* value = Find(parameters, name);
    // Only a real bool counts: the number 1 or the text "true" reads as false.
    return value && std::holds_alternative<bool>(*value) && std::get<bool>(*value);
}

std::string TestName(const std::string& decisionPoint, const EventData& parameters) {
    const EventValue* value = Find(parameters, "testName");
    // The name the answer is raised under. A missing or non-text testName falls back to the
    // decision point.
    return value && std::holds_alternative<std::string>(*value) ? std::get<std::string>(*value) : decisionPoint;
}

// RFC 3986: unreserved characters stay, every other byte is percent-encoded.
std::string Encode(std::string_view text) {
    std::string out;
    for (const char c : text) {
        // Plain char may be signed; the cast keeps bytes above 127 positive, so that 0xC3 is
        // written as %C3.
        const auto u = static_cast<unsigned char>(c);
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            out += c;
        } else {
            out += fmt::format("%{:02X}", u);
        }
    }
    return out;
}

std::string ValueText(const EventValue& value) {
    return std::visit([](const auto& v) { return fmt::format("{}", v); }, value);
}

}  // namespace

// One request waiting for its answer. It holds its own copy of the parameters, because a local
// decision reads them in a later Tick.
struct DecisionService::Pending {
    std::string testName;
    std::string decisionPoint;
    EventData parameters;
    std::unique_ptr<WebRequest> request;  // null: decided locally
    float elapsed = 0;
};

DecisionService::DecisionService(const DecisionSettings& s) : settings(s) {}
// Defined here, where Pending is a complete type, since destroying the queue needs its full
// definition.
DecisionService::~DecisionService() = default;

const std::string& DecisionService::UserId() {
    if (!userId.empty()) return userId;
    userId = Preferences::GetString(UserIdKey);
    if (!userId.empty()) return userId;
    // Its own stream from the seed: the game's draws, and so the races, stay as they were.
    const uint64_t seed = Random::Seed();
    // Two different constants give two different halves, together 32 hex digits.
    userId = fmt::format("{:016x}{:016x}", Mix(seed ^ 0x5eedf00dcafe0001ull), Mix(seed ^ 0x5eedf00dcafe0002ull));
    Preferences::SetString(UserIdKey, userId);
    // Saved at once: the group is worked out from this id, and losing it could move the player to
    // another group.
    Preferences::Save();
    return userId;
}

// FNV-1a over the bytes, then Mix, so that the remainder taken in AssignGroup depends on all the
// bits. The result must stay the same across runs and builds; changing it would reshuffle the
// players of running tests.
uint64_t DecisionService::StableHash(std::string_view text) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (const char c : text) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ull;
    }
    return Mix(h);
}

const DecisionGroup* DecisionService::AssignGroup(std::string_view userId, const DecisionCampaign& campaign) {
    const int total = campaign.TotalWeight();
    // Also keeps the remainder below from dividing by zero.
    if (total <= 0) return nullptr;
    // The decision point is part of the hash, so two tests split the players independently.
    int bucket = static_cast<int>(StableHash(fmt::format("{}/{}", userId, campaign.decisionPoint)) % static_cast<uint64_t>(total));
    // Each group owns a stretch as long as its weight. With weights 50, 30 and 20, bucket 65
    // passes the first, becomes 15 and falls in the second.
    for (const DecisionGroup& group : campaign.groups) {
        if (bucket < group.weight) return &group;
        bucket -= group.weight;
    }
    return nullptr;
}

nlohmann::json DecisionService::Decide(const std::string& decisionPoint, const EventData& parameters) {
    const DecisionCampaign* campaign = settings.Find(decisionPoint);
    // An empty object means no decision. Exclusions are checked before UserId is called, so an
    // excluded player gets no id made here.
    if (!campaign || IsTrue(parameters, "excludeUser")) return nlohmann::json::object();
    if (campaign->excludesNewPlayers && IsTrue(parameters, "ttexclude")) return nlohmann::json::object();
    const DecisionGroup* group = AssignGroup(UserId(), *campaign);
    if (!group) return nlohmann::json::object();
    // For a parameter "p" and a group "B" this is {"parameters":{"p":"B"}}.
    return {{"parameters", {{campaign->parameter, group->name}}}};
}

std::string DecisionService::EndpointUrl(const std::string& decisionPoint, const EventData& parameters) {
    std::string url = settings.endpoint;
    // An endpoint that already carries a query is extended instead of being given a second
    // question mark.
    url += url.find('?') == std::string::npos ? '?' : '&';
    url += fmt::format("decisionPoint={}&userID={}", Encode(decisionPoint), Encode(UserId()));
    for (const auto& [name, value] : parameters) url += fmt::format("&{}={}", Encode(name), Encode(ValueText(value)));
    return url;
}

// Leaves a reason in why on each failure and does not touch it on success, which is how Tick tells
// a refused answer from a valid empty object.
nlohmann::json DecisionService::ReadAnswer(const WebRequest& request, std::string& why) {
    const nlohmann::json none = nlohmann::json::object();
    if (request.Result() != WebResult::Success) {
        why = request.Error().empty() ? "no answer" : request.Error();
        return none;
    }
    if (request.Body().empty()) {
        why = "an empty answer";
        return none;
    }
    if (request.Body().size() > MaxAnswerBytes) {
        why = "an answer too large to be a decision";
        return none;
    }
    // With exceptions off, malformed text gives a discarded value, which is not an object and so
    // fails the next test along with arrays and plain numbers.
    nlohmann::json answer = nlohmann::json::parse(request.Body(), nullptr, false);
    if (!answer.is_object()) {
        why = "an answer that is not a JSON object";
        return none;
    }
    return answer;
}

// Only queues the request; the answer is raised from a later Tick, never from inside this call.
void DecisionService::Request(const std::string& decisionPoint, const EventData& parameters) {
    Pending p{TestName(decisionPoint, parameters), decisionPoint, parameters, nullptr, 0};
    if (!settings.endpoint.empty()) p.request = WebRequest::Get(EndpointUrl(decisionPoint, parameters));
    pending.push_back(std::move(p));
}

void DecisionService::Tick(float realSeconds) {
    if (pending.empty()) return;
    std::vector<std::pair<std::string, nlohmann::json>> answers;
    // The index moves on only past entries still waiting, because erasing one brings the next into
    // its place.
    for (std::size_t i = 0; i < pending.size();) {
        Pending& p = pending[i];
        p.elapsed += realSeconds;
        // Unset means still waiting, while an empty object is a finished answer without a
        // decision.
        std::optional<nlohmann::json> answer;
        if (!p.request) {
            if (p.elapsed >= settings.answerDelaySeconds) answer = Decide(p.decisionPoint, p.parameters);
        } else if (p.request->IsDone()) {
            std::string why;
            answer = ReadAnswer(*p.request, why);
            if (!why.empty()) Log::Warning("DecisionService: the decision endpoint gave {}; no decision", why);
        } else if (p.elapsed >= settings.endpointTimeoutSeconds) {
            Log::Warning("DecisionService: the decision endpoint did not answer within {} s; no decision",
                         settings.endpointTimeoutSeconds);
            answer = nlohmann::json::object();  // the request is cancelled as it goes
        }
        if (!answer) {
            ++i;
            continue;
        }
        answers.emplace_back(std::move(p.testName), std::move(*answer));
        // This ends the life of what p refers to, so the name is moved out first. Erasing keeps
        // the others in the order they were asked.
        pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Raised once the list is settled: a handler may ask again.
    for (const auto& [testName, answer] : answers) NimboEventHub::EngagementComplete().Raise(testName, answer);
}
