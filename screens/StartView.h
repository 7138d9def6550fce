// screens/StartView.h — the start menu's full-screen view: the total points, and the back key
// asks whether to leave the game.
#pragma once

#include "engine/core/Ref.h"
#include "progression/IStartView.h"
#include "screens/ViewBehaviour.h"

class Text;

class StartView : public ViewBehaviour, public IStartView {
public:
    Ref<Text> totalPointsText;

    void UpdateView() override;

protected:
    void OnEnable() override { UpdateView(); }
    void Update() override;
};
