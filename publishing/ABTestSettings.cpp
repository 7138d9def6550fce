// publishing/ABTestSettings.cpp — reading the A/B test's record.
#include "publishing/ABTestSettings.h"

#include "engine/platform/FieldReader.h"
#include "engine/platform/Resources.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace {

// Reads the A/B test's record into an ABTestSettings, or into nothing plus an error text. FromJson
// opens a reader on the whole record; ReadTest and ReadSwitch each open a nested one on their own
// object, with a path that names it. All of these readers are given the same error text.
constexpr const char* ResourceName = "settings/ab_test";

void ReadTest(FieldReader& f, ABTestData& test, std::string& error) {
    const nlohmann::json* json = f.Get("test", Required);
    if (!json) return;
    FieldReader t(*json, f.PathOf("test"), error);
    t.OnlyKnown({"test_key", "validResponses"});
    t.String("test_key", test.test_key);
    // Asked only while the reader is still fine, so a key that could not be read is not reported
    // as empty as well.
    if (t.Ok() && test.test_key.empty()) t.Fail("test_key", "must be a non-empty text");
    const nlohmann::json* list = t.Array("validResponses", Required.AtMost(64));
    if (!list) return;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& group = (*list)[i];
        // The index counts from zero: a fault in the second entry is reported as
        // validResponses[1]. Names appended before it are dropped together with the settings when
        // FromJson returns nothing.
        if (!group.is_string() || group.get<std::string>().empty())
            return t.Fail(fmt::format("validResponses[{}]", i), "must be a non-empty text");
        test.validResponses.push_back(group.get<std::string>());
    }
}

void ReadSwitch(FieldReader& f, ABTestSettings& s, std::string& error) {
    const nlohmann::json* json = f.Get("Update1_easyDifficulty", Required);
    if (!json) return;
    FieldReader u(*json, f.PathOf("Update1_easyDifficulty"), error);
    u.OnlyKnown({"AIImprovedDefault", "AIImprovedNew"});
    u.Bool("AIImprovedDefault", s.AIImprovedDefault);
    u.Bool("AIImprovedNew", s.AIImprovedNew);
}

}  // namespace

std::optional<ABTestSettings> ABTestSettings::FromJson(const nlohmann::json& json, std::string& error) {
    ABTestSettings s;
    // Keeps a message from the caller's earlier use of this text from outlasting a successful
    // read.
    error.clear();
    FieldReader f(json, Resources::PathOf(ResourceName).string() + ":", error);
    f.OnlyKnown({"test", "Update1_easyDifficulty"});
    ReadTest(f, s.test, error);
    ReadSwitch(f, s, error);
    if (!f.Ok()) return std::nullopt;
    return s;
}

std::optional<ABTestSettings> ABTestSettings::Load() { return LoadRecord<ABTestSettings>(ResourceName); }
