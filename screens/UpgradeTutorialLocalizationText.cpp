// screens/UpgradeTutorialLocalizationText.cpp — the three lines in one text.
#include "screens/UpgradeTutorialLocalizationText.h"

#include "engine/ui/Text.h"
#include "screens/LocalizationController.h"

#include <string>

// Looks up each of lineKeys in the localization controller and joins the results into the label's
// text, with a line break between them. Without a controller or label the text stays as it is.
void UpgradeTutorialLocalizationText::SetLocalizedText() {
    LocalizationController* localization = LocalizationController::Instance();
    Text* label = GetText();
    if (!localization || !label) return;
    std::string lines;
    for (const char* line : lineKeys) {
        if (!lines.empty()) lines += '\n';
        lines += localization->GetLocalizedText(line);
    }
    label->SetText(lines);
}
