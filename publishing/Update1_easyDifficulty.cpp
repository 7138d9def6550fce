// publishing/Update1_easyDifficulty.cpp — the instance and the outcome.
#include "publishing/Update1_easyDifficulty.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void Update1_easyDifficulty::Awake() {
    // A second copy stops here before touching its flag or lifetime, so the first one's object
    // alone is kept across scene loads, and its outcome is not reset to the default.
    if (instance.Value()) return;
    instance = Ref<Update1_easyDifficulty>(this);
    Object::DontDestroyOnLoad(&GetGameObject());
    AIImproved = AIImprovedDefault;
}

void Update1_easyDifficulty::HandleResponse(const std::string& abTestResult) {
    AIImproved = abTestResult == AbTest::active ? AIImprovedNew : AIImprovedDefault;
    Log::Info("Update1_easyDifficulty: group [{}], AIImproved {}", abTestResult, AIImproved);
}
