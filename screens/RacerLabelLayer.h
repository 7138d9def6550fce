// screens/RacerLabelLayer.h — the layer the racers' labels draw in, below every view. It shows
// them only over the race itself (faded out on the start menu, the results and the loading
// screen, and whenever a popup is up), and keeps the opponents' name tags from covering each
// other: of two that meet, the one farther from the camera is nudged up, or dropped for the
// frame when a small nudge does not clear it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"

#include <vector>

class CanvasGroup;
class OpponentPositionView;

class RacerLabelLayer : public Component {
public:
    float fadeSpeed = 8;        // share of the remaining opacity covered per second, real time
    float nudgeLimit = 0.6f;    // the most a tag moves up, in tag heights, before it is dropped
    float tagPadding = 12;      // canvas units kept clear round each tag

    // The race is on screen with no popup over it.
    static bool IsRaceInView();
    // Overlaps among the tags below the layer are settled now (LateUpdate does it every frame).
    void Arrange();

protected:
    void Awake() override;
    void LateUpdate() override;
    // After the tags have followed their racers (1000) and faded (1001).
    int ExecutionOrder() const override { return 1002; }

private:
    struct Placed {
        OpponentPositionView* tag;
        float depth;
        Rect rect;
    };

    Ref<CanvasGroup> group;
    std::vector<Placed> tags;    // reused every frame
    std::vector<Rect> kept;
};
