// screens/PlayerPositionView.cpp — the earned-points pop-up over the player.
#include "screens/PlayerPositionView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldFollower.h"
#include "screens/WidgetAnimator.h"

// Attaches the label to a racer through a WorldFollower, added on first use and reused afterwards,
// so a later call only retargets it. Awards then reach the label through ShowEearnedPoints, where
// the text and the animator may each be unset.
void PlayerPositionView::SetTarget(Transform* racer, const Vector3& offset) {
    WorldFollower* follower = GetComponent<WorldFollower>();
    if (!follower) follower = GetGameObject().AddComponent<WorldFollower>();
    follower->SetTarget(racer);
    follower->SetWorldOffset(offset);
}

void PlayerPositionView::ShowEearnedPoints(int points) {
    // The text goes in before the trigger, so the pop-up starts with the new number.
    if (earnedPointsText) earnedPointsText->SetText(earnedPointsPrefix + std::to_string(points));
    if (earnedPointsAnimator) earnedPointsAnimator->SetTrigger("Show");
}
