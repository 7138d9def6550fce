// screens/ViewBehaviour.h — the base of every screen and popup: shown by activating its
// object (with a fade when it has a ViewFader), hidden with a fade-out or at once, and
// redrawn by its own UpdateView.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ViewFader;

class ViewBehaviour : public Component {
public:
    // Activates the object, fades it in unless instant, then refills every localized text
    // below it (inactive ones included).
    virtual void Enable(bool isInstant);
    // Deactivates at once when instant or without a fader; otherwise after the fade-out.
    virtual void Disable(bool isInstant);
    // Redraws the view's own content.
    virtual void UpdateView() = 0;

    bool IsActive() const;
    // A view that is fading out is still active but counts as hidden.
    bool IsFadingOut() const;
    void FadeIn();
    void FadeOut(bool disableAfterFadedOut);

protected:
    void Awake() override;
    // Every LocalizationText below the view sets its text again.
    void RefreshLocalizedTexts();
    // The fader on the view's object, or null; found on first use.
    ViewFader* Fader() const;
    // Restarts the refresh routine: every `period` seconds it calls UpdateView, the first
    // time one period from now, until the view's object is deactivated.
    void StartPeriodicRefresh(float period);
    void StopPeriodicRefresh();

private:
    Routine PeriodicRefresh(float period);

    mutable Ref<ViewFader> viewFader;
    RoutineHandle refresh;
};
