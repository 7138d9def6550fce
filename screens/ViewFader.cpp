// screens/ViewFader.cpp — the two fade routines.
#include "screens/ViewFader.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

CanvasGroup* ViewFader::EnsureGroup() {
    if (!group) group = GetComponent<CanvasGroup>();
    if (!group) group = GetGameObject().AddComponent<CanvasGroup>();
    return group.Get();
}

// Fades run on real time: a view shown while the game is paused (time scale 0, the pause popup)
// must still fade in. A stalled frame counts as at most the loop's maximum step, as scaled time does.
float ViewFader::FadeDeltaTime() { return std::min(Time::UnscaledDeltaTime(), Time::MaximumDeltaTime()); }

// A stopped fade-out is no longer under way, so the flag goes with it; otherwise a view
// brought back instantly would count as hidden until its next fade.
void ViewFader::StopFade() {
    StopRoutine(fade);
    isFadingOut = false;
}

void ViewFader::FadeIn(bool startFadedOut, bool isInstant) {
    StopFade();
    EnsureGroup();
    if (startFadedOut) group->SetAlpha(0);
    if (isInstant) {
        group->SetAlpha(1);
        return;
    }
    if (GetGameObject().ActiveInHierarchy()) fade = StartRoutine(FadeInRoutine());
}

void ViewFader::FadeOut(bool startFadedIn, bool isInstant, bool disableAfterFadedOut) {
    StopFade();
    EnsureGroup();
    if (startFadedIn) group->SetAlpha(1);
    if (isInstant) {
        group->SetAlpha(0);
        return;
    }
    if (GetGameObject().ActiveInHierarchy()) fade = StartRoutine(FadeOutRoutine(disableAfterFadedOut));
}

Routine ViewFader::FadeInRoutine() {
    isFadingOut = false;
    group->SetInteractable(true);
    while (group->Alpha() < 1 - fadeAccuracy) {
        group->SetAlpha(Mathf::Lerp(group->Alpha(), 1, fadeInSpeed * FadeDeltaTime()));
        co_await NextFrame();
    }
    group->SetAlpha(1);
}

Routine ViewFader::FadeOutRoutine(bool disableAfterFadedOut) {
    isFadingOut = true;
    group->SetInteractable(false);
    while (group->Alpha() > fadeAccuracy) {
        group->SetAlpha(Mathf::Lerp(group->Alpha(), 0, fadeOutSpeed * FadeDeltaTime()));
        co_await NextFrame();
    }
    group->SetAlpha(0);
    isFadingOut = false;
    if (disableAfterFadedOut) GetGameObject().SetActive(false);
}
