// race/SpeedBoosterArrowPlacer.h — authoring aid for a booster's arrow decoration: which arrow,
// where on the pad, how big and turned, and its tint. The scene builder places arrows with it;
// in the running game its own object is switched off.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class GameObject;
class Prefab;
class Transform;

class SpeedBoosterArrowPlacer : public Component {
public:
    const Prefab* speedBoosterArrow = nullptr;
    Vector3 localPosition;
    Vector3 localScale{0.3f, 0.3f, 0.3f};
    Quaternion localRotation = Quaternion::Euler(270, 0, 0);
    Color color = Color::White();

    // An arrow under `parent` with these values, its materials tinted by `color` (a white tint
    // keeps the arrow's own). Null without an arrow template.
    GameObject* PlaceArrow(Transform& parent) const;

protected:
    void Awake() override;
};
