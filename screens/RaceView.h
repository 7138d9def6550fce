// screens/RaceView.h — the race's full-screen view: the points earned so far, refreshed a few
// times a second, with a small pop whenever they grow.
#pragma once

#include "engine/core/Ref.h"
#include "screens/ViewBehaviour.h"

class Text;
class WidgetAnimator;

class RaceView : public ViewBehaviour {
public:
    Ref<Text> pointsText;
    Ref<WidgetAnimator> pointsAnimator;  // optional; its "Pop" plays when the points change
    float updateViewDelay = 0.3f;

    void UpdateView() override;

protected:
    void OnEnable() override;
};
