// screens/TutorialView.h — the steering hint shown at the start of a race: a hand sweeping
// across the lower screen with its line of text. Its content is all layout; the tutorial
// controller shows and hides it.
#pragma once

#include "screens/ViewBehaviour.h"

class TutorialView : public ViewBehaviour {
public:
    void UpdateView() override {}
};
