// publishing/ABTestController.cpp — start-up of the test and its outcome.
#include "publishing/ABTestController.h"

#include "engine/core/Log.h"
#include "publishing/ABTestData.h"
#include "publishing/AbTestService.h"
#include "publishing/NimboWrapper.h"
#include "publishing/Update1_easyDifficulty.h"

// Starts the remote A/B test when this component starts and routes the outcome to the component
// whose test key matches. Awake records this controller as the instance only when none is held
// yet.
void ABTestController::Awake() {
    if (!instance.Value()) instance = Ref<ABTestController>(this);
}

void ABTestController::Start() { ABTestInitialize(); }

void ABTestController::OnDestroy() { AbTestService::OnRecievedConfiguration().Remove(configuration); }

void ABTestController::ABTestInitialize() {
    if (!NimboWrapper::IsLoaded()) return;
    // Subscribes once, however often this method is called, and before Initialize, which raises an
    // already stored outcome within its own call.
    if (!configuration) {
        Ref<ABTestController> self = this;
        configuration = AbTestService::OnRecievedConfiguration().Add([self](ABTestData* testData, const std::string& result) {
            if (self) self->OnRecieveABTestConfiguration(testData, result);
        });
    }
    if (!abTestData) {
        Log::Error("ABTestController: no AB test data is set; no test runs");
        return;
    }
    // Set before Initialize for the same reason: an outcome raised inside that call clears the
    // flag, and setting it afterwards would leave it true.
    waitingForABTest = true;
    AbTestService::Initialize(*this, abTestData);
}

void ABTestController::OnRecieveABTestConfiguration(ABTestData* testData, const std::string& result) {
    waitingForABTest = false;
    if (!testData) {
        Log::Error("ABTestController: the AB test configuration came without a test");
        return;
    }
    if (testData->test_key == Update1_easyDifficulty::AbTest::testKey) {
        if (Update1_easyDifficulty* test = Update1_easyDifficulty::Instance()) test->HandleResponse(result);
    }
}
