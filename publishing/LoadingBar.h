// publishing/LoadingBar.h — the start-up splash's loading bar: fills its image as far as the
// start-up scene has come.
#pragma once

#include "engine/core/Component.h"

class Image;
class LoadGameScene;

class LoadingBar : public Component {
public:
    Ref<LoadGameScene> loader;  // set by the scene
    Ref<Image> fill;            // a filled image

protected:
    void LateUpdate() override;
};
