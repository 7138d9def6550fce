// screens/PlayerPositionView.h — the label over the player's racer: pops up every award of
// race points ("+10") as it is earned.
#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "screens/ViewBehaviour.h"

#include <string>

class Text;
class Transform;
class WidgetAnimator;

class PlayerPositionView : public ViewBehaviour {
public:
    Ref<Text> earnedPointsText;
    Ref<WidgetAnimator> earnedPointsAnimator;  // its "Show" pops the label up
    std::string earnedPointsPrefix = "+";

    // Follows the player's racer, `offset` world units above its origin.
    void SetTarget(Transform* racer, const Vector3& offset);
    void ShowEearnedPoints(int points);
    // The label has no content of its own to redraw.
    void UpdateView() override {}
};
