// screens/SkinUnlockView.h — the new-skin popup: the icon and name of the skin unlocked last, equip
// and close. It comes in two ways: over the shop after a bought skin (closing returns onto the
// shop), and on the results after the reward skin (both buttons lead on to the start menu).
#pragma once

#include "engine/core/Ref.h"
#include "screens/ViewBehaviour.h"

#include <vector>

class Button;
class Image;
class RawImage;
class SkinIconPainter;
class Text;

class SkinUnlockView : public ViewBehaviour {
public:
    Ref<RawImage> skinIconImage;
    Ref<Image> skinIconBadge;  // behind the icon, in the skin's own colour
    Ref<Text> skinNameText;
    Ref<Button> equipButton;   // each carries the GameStateAction of the way on from the results
    Ref<Button> closeButton;
    std::vector<Ref<ViewBehaviour>> disabledViews;  // hidden while it is shown on the results
    Ref<SkinIconPainter> iconPainter;

    void EquipButtonPressed();
    void CloseButtonPressed();
    void UpdateView() override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    // On the results: the button's way on to the start menu, once.
    void LeadOn(const Ref<Button>& button);

    bool isLeadingOn = false;
};
