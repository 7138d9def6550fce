// scenes/GameContent.cpp — reading the authored records.
#include "scenes/GameContent.h"

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"

namespace {

// Reads settings/game_settings into the one Content object behind C() and hands out a reference to
// it. Load has to succeed first: before that Settings() gives a default-constructed GameSettings.
// A failed load changes nothing, because the assignment comes only after both checks.
struct Content {
    GameSettings settings;
};

Content& C() {
    static Content content;
    return content;
}

bool LoadSettings() {
    const char* name = "settings/game_settings";
    ResourceResult<nlohmann::json> json = Resources::LoadJson(name);
    if (!json) {
        Log::Error(json.Error);
        return false;
    }
    std::string error;
    std::optional<GameSettings> settings = GameSettings::FromJson(*json.Value, error);
    if (!settings) {
        Log::Error("{}: {}", Resources::PathOf(name).string(), error);
        return false;
    }
    C().settings = *settings;
    return true;
}

}  // namespace

bool GameContent::Load() { return LoadSettings(); }

const GameSettings& GameContent::Settings() { return C().settings; }
