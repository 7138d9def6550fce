// screens/PlayerPositionView.h — the label over the player's racer: pops up every award of
// race points ("+10") as it is earned.
#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "racers/IPlayerPositionView.h"
#include "screens/ViewBehaviour.h"

#include <string>

class Text;
class Transform;
class WidgetAnimator;

class PlayerPositionView : public ViewBehaviour, public IPlayerPositionView {
public:
    Ref<Text> earnedPointsText;
    Ref<WidgetAnimator> earnedPointsAnimator;  // its "Show" pops the label up
    std::string earnedPointsPrefix = "+";

    // Follows the player's racer, `offset` world units above its origin.
    void Enable(bool isInstant) override { ViewBehaviour::Enable(isInstant); }
    void Disable(bool isInstant) override { ViewBehaviour::Disable(isInstant); }
    void SetTarget(Transform* racer, const Vector3& offset) override;
    void ShowEearnedPoints(int points) override;
    // The label has no content of its own to redraw.
    void UpdateView() override {}
};
