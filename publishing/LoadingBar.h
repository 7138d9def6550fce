// publishing/LoadingBar.h — the start-up splash's loading bar. While the start-up scene waits on
// the publishing services and the session-start card, and while the main scene builds (none of
// which gives steps), a short segment sweeps along the bar. Once the main scene is there the bar
// fills with the real steps: the main scene, then the track scene's share. The splash stays over
// the game through both loads and fades away once the start menu is up.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CanvasGroup;
class Image;
class RectTransform;

class LoadingBar : public Component {
public:
    Ref<Image> fill;            // a filled image: the share of the load done
    Ref<RectTransform> sweep;   // the segment that sweeps while there are no steps
    float sweepSeconds = 1.4f;  // one pass along the bar, real time
    float fadeSeconds = 0.35f;  // the splash's fade once the game is ready

    // The share of the load's steps done, 0 to 1; negative while waiting without steps.
    float Progress() const;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    static bool IsMainSceneLoaded();
    bool IsGameReady() const;
    void Sweep();

    Ref<CanvasGroup> group;
    double fadeStartedAt = -1;
};
