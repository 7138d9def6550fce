// screens/IronTubeView.h — the iron-tube offer on the results after a run of lost races: the
// preview racer in the equipped skin on the iron tube, and a rewarded advertisement that puts the
// player on the iron tube for the next race. Declining, or an advertisement not watched to the
// end, leads on to the start menu.
#pragma once

#include "engine/core/Ref.h"
#include "screens/ViewBehaviour.h"

class Button;
class Camera;
class Character;
class RawImage;

class IronTubeView : public ViewBehaviour {
public:
    Ref<Camera> skinUICamera;
    Ref<Character> skinCharacter;
    Ref<RawImage> previewImage;     // shows what the preview camera draws
    Ref<Button> watchAndTryButton;  // carries the GameStateAction of the way on
    Ref<Button> noThanksButton;     // the same way on, without the advertisement
    float previewHeight = -0.9f;    // where the preview racer stands before the camera, world units
    float previewDepth = 10;

    void WatchAndTry();
    void NoThanks();
    void UpdateView() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void LeadOn(const Ref<Button>& button);

    bool isChoiceMade = false;  // one choice per offer: an advertisement may be on its way
};
