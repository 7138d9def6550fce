// screens/TubeTextureContainer.h — one of the shop's three tube buttons: the picture of the tube's
// pattern (drawn from the button's own material), the transform scaled to show the choice, the
// lock over a tube not owned, the button and the price.
#pragma once

#include "engine/core/Ref.h"

#include <memory>

class Button;
class GameObject;
class Material;
class RectTransform;
class Text;

struct TubeTextureContainer {
    // The button's own material: its "_TubeTexture" is the pattern the button shows.
    std::shared_ptr<Material> TubeMaterial;
    Ref<::RectTransform> RectTransform;
    Ref<GameObject> LockedContainer;  // shown while the tube is not owned
    Ref<::Button> Button;
    Ref<Text> PriceText;
};
