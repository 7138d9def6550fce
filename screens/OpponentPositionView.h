// screens/OpponentPositionView.h — the label over one opponent: its nickname, or its place with
// a tag of its behaviour type. The label fades out close to the camera and far away from
// it, and shrinks with distance within limits. It follows its racer on screen and goes when
// the racer goes. The layer it draws in (RacerLabelLayer) settles overlaps between labels.
#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "racers/IOpponentPositionView.h"
#include "screens/ViewBehaviour.h"

#include <functional>
#include <string>

class Text;
class Transform;
class WorldFollower;

enum class PositionTextType { NickName = 0, Position = 1 };

class OpponentPositionView : public ViewBehaviour, public IOpponentPositionView {
public:
    Ref<Text> positionText;
    PositionTextType positionTextType = PositionTextType::Position;
    float updateViewDelay = 0.3f;
    std::string opponentTypeIndicator;
    std::string opponentNickName;
    float fadeDistanceMultiplier = 0.0075f;  // opacity per squared unit near the camera
    float farFadeDistance = 1250;            // squared distance where the far fade starts
    // Beyond the far fade the label goes altogether, fading out between these squared distances.
    float hideStartDistance = 4900;          // 70 units
    float hideEndDistance = 8100;            // 90 units
    // Full size up to this distance from the camera (world units), then smaller with distance,
    // down to the smallest scale.
    float fullSizeDistance = 14;
    float minScale = 0.45f;

    // What the opponent's side supplies: its live place and whether it is about to finish.
    std::function<int()> racePosition;
    std::function<bool()> isNearFinishLine;

    // Follows this racer, `offset` world units above its origin.
    void SetTarget(Transform* racer, const Vector3& offset);
    // " (Ru)" for "Rusher": the first two letters of the type's name.
    void SetOpponentType(const std::string& opponentTypeName) override;
    void SetOpponentNickName(const std::string& nickName) override { opponentNickName = nickName; }
    void SetPlaceSources(std::function<int()> place, std::function<bool()> nearFinishLine) override {
        racePosition = std::move(place);
        isNearFinishLine = std::move(nearFinishLine);
    }
    void UpdateView() override;
    // The label's opacity for a squared distance from the camera; `current` is kept at
    // exactly the far-fade distance.
    float OpacityAt(float squaredDistance, float current) const;
    float Opacity() const { return opacity; }
    // The size the label is drawn at, for a distance from the camera in world units.
    float ScaleAt(float distance) const;

    // For the layer's overlap pass, after this frame's placement: whether the label shows at all,
    // its distance in front of the camera, and the box its text covers (canvas units, padded).
    bool IsShown() const;
    float Depth() const;
    Rect TagRect(float padding) const;
    // Moves the label up by canvas units for this frame, or hides it for this frame.
    void Nudge(float canvasUnits);
    void Drop();

protected:
    void OnEnable() override;
    void LateUpdate() override;
    int ExecutionOrder() const override { return 1001; }  // after the follower has placed it

private:
    Ref<Transform> target;
    Ref<WorldFollower> follower;
    Vector3 labelOffset;
    bool hadTarget = false;
    float opacity = 1;
    float drawnAlpha = 1;  // the opacity with the far cut-off
    float textWidth = 0;  // of the text last set, canvas units at full size
};
