// racers/IPlayerPositionView.h — the label over the player's racer as player control and scoring
// drive it: hidden at set-up, shown on landing, following the racer, popping up earned points.
// The screens' label implements it; the scenes set it on player control and scoring.
#pragma once

class Transform;
struct Vector3;

class IPlayerPositionView {
public:
    virtual ~IPlayerPositionView() = default;

    virtual void Enable(bool isInstant) = 0;
    virtual void Disable(bool isInstant) = 0;
    // Follows the player's racer, `offset` world units above its origin.
    virtual void SetTarget(Transform* racer, const Vector3& offset) = 0;
    virtual void ShowEearnedPoints(int points) = 0;
};
