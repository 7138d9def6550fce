// publishing/ABTestSettings.h — the A/B test the game runs and the values of the component it
// switches, authored in content/settings/ab_test.json.
#pragma once

#include "publishing/ABTestData.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>

struct ABTestSettings {
    ABTestData test;              // "test": test_key and validResponses
    bool AIImprovedDefault = false;  // "Update1_easyDifficulty": the flag outside the B group
    bool AIImprovedNew = true;       // and in it

    // Every field is required; on failure `error` names the field and nothing is returned.
    static std::optional<ABTestSettings> FromJson(const nlohmann::json& json, std::string& error);
    // content/settings/ab_test.json; nothing, after logging that one line, when faulty.
    static std::optional<ABTestSettings> Load();
};
