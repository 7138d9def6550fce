// scenes/MainSceneLoader.h — the start-up scene's loader: brings up the main scene at once.
#pragma once

#include "engine/core/Component.h"

class MainSceneLoader : public Component {
protected:
    void Start() override;
};
