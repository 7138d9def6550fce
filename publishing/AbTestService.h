// publishing/AbTestService.h — runs the game's one remote A/B test. On the first start it asks
// the analytics service for a decision at "needGLD"; the answer names the player's group, which
// is stored and reused on every later start. A player for whom no usable answer comes is
// excluded for good, and the exclusion is reported once with "removeUsers". The group to apply
// is raised once per start with OnRecievedConfiguration. Class-level only; its state lasts one
// run of the loop, its stored values for good.
#pragma once

#include "engine/app/RunLocal.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

class ABTestData;
class Component;

class AbTestService {
public:
    static constexpr const char* ControlGroup = "control";
    static constexpr const char* decisionPoint = "needGLD";
    // The request: this many attempts in all, this far apart in real seconds.
    static constexpr int RequestAttempts = 5;
    static constexpr float RequestRetrySeconds = 0.2f;
    // How long the request waits, once the services are ready, for the connectivity check's first
    // result: before it, "not connected" only means "not known yet".
    static constexpr float ConnectionWaitSeconds = 3;

    // The test being run; null until Initialize.
    static ABTestData* TestData() { return testData; }
    // The test and the group to apply; empty text: no group applies (control, excluded, or a
    // group the game does not know).
    static Event<ABTestData*, const std::string&>& OnRecievedConfiguration();

    // Runs the test's state machine; its routines run on `owner`, which must outlive them.
    static void Initialize(Component& owner, ABTestData* data);
    // The stored group as applied: empty for control, the group when valid; an unknown group
    // excludes the player (logged) and gives empty text.
    static std::string LoadStoredGroup(ABTestData& data);
    // Sends "removeUsers" when there is a test, it is Excluded, the report has not gone out yet,
    // the services are ready and the device has a network; true when it went out now.
    static bool TrySendRemoveUsers();

private:
    static Routine RequestRoutine();
    static Routine ExclusionRoutine();
    static void OnResponse(const std::string& testName, const nlohmann::json& response);
    static void HandleNoResponse();
    static void SetExcluded(ABTestData& data);
    // Reports the exclusion now when it can, else once the services are ready.
    static void ReportExclusion();
    static void Raise(ABTestData* data, const std::string& group);
    static void StopListening();

    static inline RunLocal<ABTestData*> testData{nullptr};
    static inline RunLocal<Ref<Component>> owner;
    static inline RunLocal<EventSubscription> response;
    static inline RunLocal<RoutineHandle> exclusion;
};
