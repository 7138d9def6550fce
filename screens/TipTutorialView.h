// screens/TipTutorialView.h — the tip banner that follows the steering hint: a line of advice
// the tutorial controller chooses each race.
#pragma once

#include "engine/core/Ref.h"
#include "screens/ViewBehaviour.h"

#include <string>

class Text;

class TipTutorialView : public ViewBehaviour {
public:
    Ref<Text> tipText;

    using ViewBehaviour::Enable;
    // Sets the tip's text, then shows the view.
    void Enable(const std::string& tip, bool isInstant);
    void UpdateView() override {}
};
