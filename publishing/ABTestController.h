// publishing/ABTestController.h — starts the game's A/B test and hands its outcome to the
// component of that test (Update1_easyDifficulty). Its routines carry the request, so its object
// must live as long as the test runs (the start-up scene makes it persistent).
#pragma once

#include "engine/app/RunLocal.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <string>

class ABTestData;

class ABTestController : public Component {
public:
    ABTestData* abTestData = nullptr;  // the test to run (an asset that lives for the run)
    bool waitingForABTest = false;     // from the start of a request until its outcome arrives

    // The first controller created in this run.
    static ABTestController* Instance() { return instance.Value().Get(); }

    // Starts the test; does nothing without a publishing façade.
    void ABTestInitialize();
    // The outcome: passed to the component of the test it is about.
    void OnRecieveABTestConfiguration(ABTestData* testData, const std::string& result);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    EventSubscription configuration;
    static inline RunLocal<Ref<ABTestController>> instance;
};
