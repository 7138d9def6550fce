// screens/LoadingView.h — the full-screen view while the track scene loads: a bar that eases
// toward the share of the load that is done.
#pragma once

#include "engine/core/Ref.h"
#include "screens/ViewBehaviour.h"

class Image;

class LoadingView : public ViewBehaviour {
public:
    Ref<Image> progressFill;
    float fillSpeed = 6;  // share of the remaining distance covered per second

    // Fixed content: nothing to redraw.
    void UpdateView() override {}

protected:
    void OnEnable() override;
    void Update() override;
};
