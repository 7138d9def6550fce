// publishing/AbTestService.cpp — the test's states, the request routine, the answer and the
// exclusion report.
#include "publishing/AbTestService.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Network.h"
#include "publishing/ABTestData.h"
#include "publishing/ABTestState.h"
#include "publishing/EventData.h"
#include "publishing/NimboWrapper.h"
#include "publishing/SendDeltaEvent.h"
#include "publishing/services/NimboEventHub.h"
#include "save/SaveController.h"

#include <nlohmann/json.hpp>

namespace {

// The façade when there is one; never made here (the routines run into shutdown too).
NimboWrapper* Nimbo() { return NimboWrapper::IsLoaded() ? NimboWrapper::Instance() : nullptr; }

// The text under "parameters" then "gldVersion"; control when absent, not a text or empty.
std::string GroupOf(const nlohmann::json& response) {
    // {"parameters":{"gldVersion":"B"}} gives "B", and {"parameters":{}} gives control. On a JSON
    // value that is not an object find returns end(), so such an answer gives control too.
    const auto parameters = response.find("parameters");
    if (parameters == response.end() || !parameters->is_object()) return AbTestService::ControlGroup;
    const auto version = parameters->find("gldVersion");
    if (version == parameters->end() || !version->is_string() || version->get<std::string>().empty())
        return AbTestService::ControlGroup;
    return version->get<std::string>();
}

}  // namespace

Event<ABTestData*, const std::string&>& AbTestService::OnRecievedConfiguration() {
    static RunLocal<Event<ABTestData*, const std::string&>> event;
    return event.Value();
}

// The data may be null here, so subscribers must check it before use.
void AbTestService::Raise(ABTestData* data, const std::string& group) {
    Log::Info("===AB Test Service::Configuration [{}] for test [{}]", group, data ? data->test_key : "");
    OnRecievedConfiguration().Raise(data, group);
}

void AbTestService::Initialize(Component& routineOwner, ABTestData* data) {
    if (!data) {
        Log::Error("===AB Test Service::Error, AB test data is NULL!");
        Raise(nullptr, "");
        return;
    }
    // Both are set before any state is handled, because the routines and the exclusion report read
    // them from here and not from arguments.
    testData = data;
    owner = Ref<Component>(&routineOwner);
    // Pending is stored before anything is asked, so a run that ends without an answer leaves a
    // state that makes the next start ask again.
    if (data->State().empty()) data->SetState(ABTestState::Pending);
    const std::string state = data->State();
    if (state == ABTestState::Pending) {
        routineOwner.StartRoutine(RequestRoutine());
    } else if (state == ABTestState::Excluded) {
        Raise(data, "");
        // An earlier run may have ended before its report could go out; TrySendRemoveUsers does
        // nothing when it already has.
        exclusion = routineOwner.StartRoutine(ExclusionRoutine());
    } else if (state == ABTestState::Included) {
        // The stored group is checked again on each start, so a group since taken out of
        // validResponses excludes the player now.
        Raise(data, LoadStoredGroup(*data));
    } else {
        // A state the game never writes: the group cannot be trusted, so the player leaves the test.
        Log::Warning("===AB Test Service::saved state [{}] has no meaning in test:[{}]", state, data->test_key);
        // Excluded is stored before the event is raised, so a subscriber that reads the state
        // finds the final one.
        SetExcluded(*data);
        Raise(data, "");
    }
}

std::string AbTestService::LoadStoredGroup(ABTestData& data) {
    const std::string group = data.Group();
    if (group == ControlGroup) return "";
    if (data.IsValidResponse(group)) return group;
    Log::Warning("===AB Test Service::saved group [{}] has no meaning in test:[{}]", group, data.test_key);
    SetExcluded(data);
    return "";
}

Routine AbTestService::RequestRoutine() {
    co_await Until([] { return static_cast<bool>(NimboWrapper::IsNimboReady); });
    // Unscaled time keeps the limit running while the game's time scale is zero. Services ready at
    // 10 s give up waiting at 13 s.
    const double giveUp = Time::UnscaledTime() + ConnectionWaitSeconds;
    co_await Until([giveUp] {
        NimboWrapper* nimbo = Nimbo();
        return !nimbo || nimbo->HasCheckedConnection() || Time::UnscaledTime() >= giveUp;
    });
    // Fetched after the waits, since many frames may have passed and the façade can be gone by
    // now.
    ABTestData* data = testData;
    NimboWrapper* nimbo = Nimbo();
    if (!data || !nimbo) co_return;

    EventData parameters;
    SetEventParameter(parameters, "testName", data->test_key);
    // True while the saved race total is 0, false from 1 on.
    SetEventParameter(parameters, "ttexclude", SaveController::GetTotalRaceAmmount() < 1);
    const std::string state = data->State();
    if (state == ABTestState::Excluded || (state == ABTestState::Pending && !nimbo->HasInternetConnection()))
        SetEventParameter(parameters, "excludeUser", true);

    // The member holds one subscription; overwriting it without removing the old one would leave
    // that handler attached with nothing to remove it by.
    StopListening();
    response = NimboEventHub::EngagementComplete().Add(&AbTestService::OnResponse);
    bool isSent = false;
    // Stops at the first accepted request. Five attempts have four pauses of 0.2 s between them,
    // so a full failure takes about 0.8 s of real time.
    for (int attempt = 0; attempt < RequestAttempts && !isSent; ++attempt) {
        if (attempt > 0) co_await RealSeconds(RequestRetrySeconds);
        nimbo = Nimbo();
        isSent = nimbo && nimbo->RequestEngagement(decisionPoint, parameters);
    }
    // The subscription stays in place here, and OnResponse finishes the work when the answer
    // arrives.
    if (isSent && data->State() == ABTestState::Pending) {
        Log::Info("===AB Test Service::Waiting For Response");
        co_return;
    }
    HandleNoResponse();
}

void AbTestService::StopListening() { NimboEventHub::EngagementComplete().Remove(response.Value()); }

void AbTestService::HandleNoResponse() {
    StopListening();
    ABTestData* data = testData;
    // Only Pending gives way; a stored Included or Excluded is left as it is.
    if (data && data->State() == ABTestState::Pending) SetExcluded(*data);
    Raise(data, "");
}

void AbTestService::OnResponse(const std::string& testName, const nlohmann::json& answer) {
    StopListening();
    Log::Info("===AB Test Service::Response for test [{}]", testName);
    for (const auto& [name, value] : answer.items()) Log::Info("===AB Test Service::{} = {}", name, value.dump());
    ABTestData* data = testData;
    if (!data) return;
    const std::string group = GroupOf(answer);
    // The group is stored before the state. If the run ends between the two writes, the state is
    // still Pending and the next start asks again; the other order could leave Included without a
    // group.
    data->SetGroup(group);
    if (group == ControlGroup) {
        SetExcluded(*data);
    } else {
        data->SetState(ABTestState::Included);
    }
    // Included is provisional until this check: with validResponses {"B"}, an answer of "X" is
    // stored as Included, then turned to Excluded here, and empty text is raised.
    Raise(data, LoadStoredGroup(*data));
}

void AbTestService::SetExcluded(ABTestData& data) {
    // Must come before the report, which TrySendRemoveUsers refuses for any state but Excluded.
    data.SetState(ABTestState::Excluded);
    ReportExclusion();
}

void AbTestService::ReportExclusion() {
    if (NimboWrapper::IsNimboReady) {
        TrySendRemoveUsers();
        return;
    }
    Component* routineOwner = owner.Value().Get();
    // Keeps a second exclusion in the same run from starting another routine while one is still
    // waiting.
    if (!exclusion.Value().IsRunning() && routineOwner) exclusion = routineOwner->StartRoutine(ExclusionRoutine());
}

Routine AbTestService::ExclusionRoutine() {
    co_await Until([] { return static_cast<bool>(NimboWrapper::IsNimboReady); });
    // Tries once. Without a network the stored flag stays false, and the next start in the
    // Excluded state tries again.
    TrySendRemoveUsers();
}

bool AbTestService::TrySendRemoveUsers() {
    ABTestData* data = testData;
    if (!data || data->State() != ABTestState::Excluded || data->DidSendRemoveUsers()) return false;
    if (!NimboWrapper::IsNimboReady || !Network::IsReachable()) return false;
    // Stored before sending: a run that ends in between loses the report and does not send it
    // twice.
    data->SetDidSendRemoveUsers(true);
    SendDeltaEvent::RemoveUsers();
    return true;
}
