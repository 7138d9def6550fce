// screens/TipTutorialView.cpp — the tip's text, then the view.
#include "screens/TipTutorialView.h"

#include "engine/ui/Text.h"

void TipTutorialView::Enable(const std::string& tip, bool isInstant) {
    if (tipText) tipText->SetText(tip);
    ViewBehaviour::Enable(isInstant);
}
