// publishing/Update1_easyDifficulty.h — the game's one A/B test: players in its B group race
// improved opponents (AIImproved). The first one created becomes Instance and survives scene
// changes; the opponents read AIImproved when a race starts.
#pragma once

#include "engine/app/RunLocal.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

class Update1_easyDifficulty : public Component {
public:
    // The test's name and its groups.
    struct AbTest {
        static constexpr const char* testKey = "Update1_easyDifficulty";
        static constexpr const char* inactive = "Update1_defaultDifficultyA";
        static constexpr const char* active = "Update1_easyDifficultyB";
        static constexpr const char* control = "Control";
    };

    static Update1_easyDifficulty* Instance() { return instance.Value().Get(); }
    static bool Exists() { return Instance() != nullptr; }

    bool AIImprovedDefault = false;  // the flag outside the B group (scene data)
    bool AIImprovedNew = true;       // the flag in the B group
    bool AIImproved = false;         // the flag in force; AIImprovedDefault until an outcome

    // AIImprovedNew for the B group, AIImprovedDefault for any other result (empty included).
    void HandleResponse(const std::string& abTestResult);

protected:
    void Awake() override;

private:
    static inline RunLocal<Ref<Update1_easyDifficulty>> instance;
};
