// screens/LocalizationController.h — the game's text table: loaded on entry to Loading from
// the "Localization" resource, answers texts by key (always the English text).
#pragma once

#include "flow/ControllerBehaviour.h"
#include "screens/Localization.h"

#include <map>
#include <optional>
#include <string>

class LocalizationController : public ControllerBehaviour<LocalizationController> {
public:
    std::string LocalizationJsonResourcesPath = "Localization";

    void Initialize() override;
    // Nothing calls these; they exist for the controller protocol only.
    void Enable() override;
    void Disable() override;

    // The English text of the key; empty (with an error logged) before Initialize or for an
    // unknown key.
    std::string GetLocalizedText(const std::string& key) const;
    bool IsInitialized() const { return localizationDictionary.has_value(); }

private:
    std::optional<std::map<std::string, Localization, std::less<>>> localizationDictionary;
};
