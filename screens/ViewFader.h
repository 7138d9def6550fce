// screens/ViewFader.h — fades one view's widget group in and out. Each frame a fade covers
// `speed` times the frame time of the remaining distance, so it eases out exponentially
// (about 0.9 s with the defaults at 60 frames per second). The frame time is real time, so
// that fades complete while the game is paused.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CanvasGroup;

class ViewFader : public Component {
public:
    float fadeInSpeed = 5;      // per second
    float fadeOutSpeed = 5;     // per second
    float fadeAccuracy = 0.01f;  // how close to the target opacity a fade stops

    void FadeIn(bool startFadedOut, bool isInstant);
    void FadeOut(bool startFadedIn, bool isInstant, bool disableAfterFadedOut);
    bool IsFadingOut() const { return isFadingOut; }
    // The seconds a fade advances by this frame: real time, a stall capped at the loop's maximum.
    static float FadeDeltaTime();
    CanvasGroup* Group() const { return group.Get(); }

private:
    // The group on the view's object; one is added when there is none.
    CanvasGroup* EnsureGroup();
    void StopFade();
    Routine FadeInRoutine();
    Routine FadeOutRoutine(bool disableAfterFadedOut);

    Ref<CanvasGroup> group;
    RoutineHandle fade;
    bool isFadingOut = false;
};
