// screens/OpponentPositionView.cpp — the opponent label's text and fade.
#include "screens/OpponentPositionView.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldFollower.h"
#include "screens/FormatUtility.h"

// Words, fades and sizes the label of one racer. SetTarget hands the racer to a WorldFollower that
// positions the label, UpdateView refreshes the text, and LateUpdate, ordered after the follower,
// derives opacity, scale and culling from the camera distance. IsShown, Depth and TagRect read
// what those steps left behind, so they describe the current frame only after LateUpdate has run.
void OpponentPositionView::SetTarget(Transform* racer, const Vector3& offset) {
    target = racer;
    labelOffset = offset;
    // Lets LateUpdate tell a label whose racer has gone, which is destroyed, from one that was
    // never given a racer, which stays.
    hadTarget = racer != nullptr;
    follower = GetComponent<WorldFollower>();
    if (!follower) follower = GetGameObject().AddComponent<WorldFollower>();
    follower->SetTarget(racer);
    follower->SetWorldOffset(offset);
}

void OpponentPositionView::SetOpponentType(const std::string& opponentTypeName) {
    // substr takes what there is when the name is shorter than two letters, so an empty name gives
    // " ()".
    opponentTypeIndicator = " (" + opponentTypeName.substr(0, 2) + ")";
}

void OpponentPositionView::OnEnable() { StartPeriodicRefresh(updateViewDelay); }

void OpponentPositionView::UpdateView() {
    if (!positionText) return;
    // Near the finish the label keeps its last text, and the width measured for it.
    if (isNearFinishLine && isNearFinishLine()) return;
    if (positionTextType == PositionTextType::Position) {
        const int place = racePosition ? racePosition() : 0;
        positionText->SetText(FormatUtility::Ordinal(place, false) + opponentTypeIndicator);
    } else {
        positionText->SetText(opponentNickName);
    }
    textWidth = positionText->PreferredWidth();
}

// Takes squared distances. With the defaults, 100 (10 units) gives 0.75, values from 134 to just
// under 1250 give 1, and 2500 gives 0.5.
float OpponentPositionView::OpacityAt(float squaredDistance, float current) const {
    if (squaredDistance < farFadeDistance) return Mathf::Clamp01(squaredDistance * fadeDistanceMultiplier);
    if (squaredDistance > farFadeDistance) return Mathf::Clamp01(farFadeDistance / squaredDistance);
    return current;
}

float OpponentPositionView::ScaleAt(float distance) const {
    if (distance <= fullSizeDistance) return 1;
    return Mathf::Max(minScale, fullSizeDistance / distance);
}

bool OpponentPositionView::IsShown() const {
    const RectTransform* rt = RectTransform::Of(GetGameObject());
    return target && follower && follower->IsInFront() && !rt->IsCulled() && drawnAlpha > 0.01f;
}

float OpponentPositionView::Depth() const { return follower ? follower->Depth() : 0; }

Rect OpponentPositionView::TagRect(float padding) const {
    const RectTransform* rt = RectTransform::Of(GetGameObject());
    const float scale = rt->LocalScale().x;
    const Vector2 box = rt->SizeDelta();
    // The narrower of text and box counts, and the box stands in until a text has been measured.
    // Padding is added after scaling, so it does not shrink with distance: a 100-unit text in a
    // 160-unit box at scale 0.5 with padding 4 gives 58.
    const float width = (textWidth > 0 ? Mathf::Min(textWidth, box.x) : box.x) * scale + padding * 2;
    const float height = (positionText ? positionText->FontSize() : box.y) * scale + padding * 2;
    const Vector2 centre = rt->CanvasPosition();
    return {centre.x - width / 2, centre.y - height / 2, width, height};
}

void OpponentPositionView::Nudge(float canvasUnits) {
    RectTransform* rt = RectTransform::Of(GetGameObject());
    rt->SetAnchoredPosition(rt->AnchoredPosition() + Vector2(0, canvasUnits));
}

void OpponentPositionView::Drop() { RectTransform::Of(GetGameObject())->SetCulled(true); }

void OpponentPositionView::LateUpdate() {
    if (!target) {
        // The racer is gone: so is its label.
        if (hadTarget) Object::Destroy(&GetGameObject());
        return;
    }
    if (!Application::IsPresenting()) return;  // the label's fade and size are only seen
    RectTransform* rt = RectTransform::Of(GetGameObject());
    // An inactive racer still exists and may return, so its label is hidden and not destroyed.
    if (!target->GetGameObject().ActiveInHierarchy()) {
        rt->SetCulled(true);
        return;
    }
    const Camera* camera = Camera::Main();
    if (!camera || !positionText) return;
    const Vector3 label = target->Position() + labelOffset;
    const float squared = (camera->GetTransform().Position() - label).SqrMagnitude();
    opacity = OpacityAt(squared, opacity);
    // Far racers' labels go: they would only litter the sky with faint words.
    const float far = Mathf::InverseLerp(hideEndDistance, hideStartDistance, squared);
    // Kept apart from opacity, which OpacityAt needs back unchanged. At a squared distance of 6500
    // the far factor is 0.5 and opacity about 0.19, so the label is drawn at about 0.1.
    drawnAlpha = opacity * far;
    positionText->SetColor(Color::White().WithAlpha(drawnAlpha));
    const float scale = ScaleAt(Mathf::Sqrt(squared));
    rt->SetLocalScale({scale, scale, 1});
    if (far <= 0) rt->SetCulled(true);
}
