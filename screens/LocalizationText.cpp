// screens/LocalizationText.cpp — one localized label.
#include "screens/LocalizationText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "screens/LocalizationController.h"

// Looks up a key through the localization controller and writes the result to the Text on the same
// object. GetText finds that Text on first need and caches it, so SetLocalizedText also works
// before Awake has run. LocalizedText offers the same lookup to code that has no label.
void LocalizationText::Awake() {
    GetText();
    if (setOnAwake) SetLocalizedText();
}

Text* LocalizationText::GetText() {
    if (!text) text = GetComponent<Text>();
    return text.Get();
}

void LocalizationText::SetLocalizedText() {
    LocalizationController* localization = LocalizationController::Instance();
    Text* label = GetText();
    if (localization && label) label->SetText(localization->GetLocalizedText(key));
}

std::string LocalizedText(const std::string& key) {
    LocalizationController* localization = LocalizationController::Instance();
    return localization ? localization->GetLocalizedText(key) : std::string();
}
