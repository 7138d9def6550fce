// screens/OpponentPositionView.cpp — the opponent label's text and fade.
#include "screens/OpponentPositionView.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldFollower.h"
#include "screens/FormatUtility.h"

void OpponentPositionView::SetTarget(Transform* racer, const Vector3& offset) {
    target = racer;
    labelOffset = offset;
    hadTarget = racer != nullptr;
    follower = GetComponent<WorldFollower>();
    if (!follower) follower = GetGameObject().AddComponent<WorldFollower>();
    follower->SetTarget(racer);
    follower->SetWorldOffset(offset);
}

void OpponentPositionView::SetOpponentType(const std::string& opponentTypeName) {
    opponentTypeIndicator = " (" + opponentTypeName.substr(0, 2) + ")";
}

void OpponentPositionView::OnEnable() { StartPeriodicRefresh(updateViewDelay); }

void OpponentPositionView::UpdateView() {
    if (!positionText) return;
    if (isNearFinishLine && isNearFinishLine()) return;
    if (positionTextType == PositionTextType::Position) {
        const int place = racePosition ? racePosition() : 0;
        positionText->SetText(FormatUtility::Ordinal(place, false) + opponentTypeIndicator);
    } else {
        positionText->SetText(opponentNickName);
    }
}

float OpponentPositionView::OpacityAt(float squaredDistance, float current) const {
    if (squaredDistance < farFadeDistance) return Mathf::Clamp01(squaredDistance * fadeDistanceMultiplier);
    if (squaredDistance > farFadeDistance) return Mathf::Clamp01(farFadeDistance / squaredDistance);
    return current;
}

void OpponentPositionView::LateUpdate() {
    if (!target) {
        // The racer is gone: so is its label.
        if (hadTarget) Object::Destroy(&GetGameObject());
        return;
    }
    RectTransform* rt = RectTransform::Of(GetGameObject());
    if (!target->GetGameObject().ActiveInHierarchy()) {
        rt->SetCulled(true);
        return;
    }
    const Camera* camera = Camera::Main();
    if (!camera || !positionText) return;
    const Vector3 label = target->Position() + labelOffset;
    opacity = OpacityAt((camera->GetTransform().Position() - label).SqrMagnitude(), opacity);
    positionText->SetColor(Color::White().WithAlpha(opacity));
}
