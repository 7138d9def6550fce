// screens/LocalizationController.cpp — loading the text table and answering keys.
#include "screens/LocalizationController.h"

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "flow/GameErrors.h"

namespace {

// On this platform the line separator is a line feed, so texts keep their line feeds.
constexpr const char* lineSeparator = "\n";

std::string WithLineSeparators(std::string text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\n') {
            out += lineSeparator;
        } else {
            out += c;
        }
    }
    return out;
}

std::string Member(const nlohmann::json& entry, const char* name) {
    auto it = entry.find(name);
    return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

Localization::Localization(std::string english, std::string japanese, std::string korean, std::string chinese)
    : English(WithLineSeparators(std::move(english))),
      Japanese(WithLineSeparators(std::move(japanese))),
      Korean(WithLineSeparators(std::move(korean))),
      Chinese(WithLineSeparators(std::move(chinese))) {}

void LocalizationController::Initialize() {
    localizationDictionary.emplace();
    ResourceResult<nlohmann::json> json = Resources::LoadJson(LocalizationJsonResourcesPath);
    if (!json) {
        Log::Error("LocalizationController: " + json.Error);
        return;
    }
    const auto entries = json.Value->find("Localization");
    if (entries == json.Value->end() || !entries->is_array()) {
        Log::Error("LocalizationController: {} has no array 'Localization'", LocalizationJsonResourcesPath);
        return;
    }
    for (const nlohmann::json& entry : *entries) {
        const std::string key = Member(entry, "Key");
        const bool added = localizationDictionary
                               ->try_emplace(key, Member(entry, "English"), Member(entry, "Japanese"),
                                             Member(entry, "Korean"), Member(entry, "Chinese"))
                               .second;
        if (!added) Log::Warning("LocalizationController: key {} appears twice; the first text is kept", key);
    }
}

void LocalizationController::Enable() { throw NotImplementedError(); }
void LocalizationController::Disable() { throw NotImplementedError(); }

std::string LocalizationController::GetLocalizedText(const std::string& key) const {
    if (!localizationDictionary) {
        Log::Error("Tried to get localized text before LocalizationContorller was initialized!");
        return {};
    }
    auto it = localizationDictionary->find(key);
    if (it == localizationDictionary->end()) {
        Log::Error("Localization key {} does not exist!", key);
        return {};
    }
    return it->second.English;
}
