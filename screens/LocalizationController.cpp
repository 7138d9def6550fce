// screens/LocalizationController.cpp — loading the text table and answering keys.
#include "screens/LocalizationController.h"

#include "engine/core/Log.h"
#include "flow/GameErrors.h"
#include "screens/LocalizationTable.h"

namespace {

// On this platform the line separator is a line feed, so texts keep their line feeds.
constexpr const char* lineSeparator = "\n";

// Loads the text table into an optional map and answers lookups from it, where an empty optional
// means Initialize has not run. The four texts of an entry pass through WithLineSeparators as the
// entry is constructed, so line breaks are settled at load and not at lookup.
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

}  // namespace

Localization::Localization(std::string english, std::string japanese, std::string korean, std::string chinese)
    : English(WithLineSeparators(std::move(english))),
      Japanese(WithLineSeparators(std::move(japanese))),
      Korean(WithLineSeparators(std::move(korean))),
      Chinese(WithLineSeparators(std::move(chinese))) {}

void LocalizationController::Initialize() {
    // An empty map goes in first, so after a failed load IsInitialized is still true and lookups
    // report an unknown key, not a missing initialization.
    localizationDictionary.emplace();
    std::optional<LocalizationTable> table = LocalizationTable::Load(LocalizationJsonResourcesPath);
    if (table) localizationDictionary = std::move(table->Entries);
}

void LocalizationController::Enable() { throw NotImplementedError(); }
void LocalizationController::Disable() { throw NotImplementedError(); }

// Both failures return an empty string after logging, so a caller cannot tell them from an entry
// whose English text is empty.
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
