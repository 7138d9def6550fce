// screens/ViewController.h — owns the screens: one full-screen view per game state, switched
// when the game state changes, and the popups shown over them on request of buttons and
// views. The current popup is bookkeeping of the last request, not a stack.
#pragma once

#include "engine/core/Ref.h"
#include "flow/ControllerBehaviour.h"
#include "screens/ViewBehaviour.h"
#include "screens/ViewState.h"

#include <map>
#include <vector>

struct ViewReference {
    ::ViewState ViewState;
    Ref<ViewBehaviour> View;
};

struct PopupViewReference {
    PopupViewState ViewState;
    Ref<ViewBehaviour> View;
};

class ViewController : public ControllerBehaviour<ViewController> {
public:
    // Scene data, read when the controller is created.
    std::vector<ViewReference> viewReferences;
    std::vector<PopupViewReference> popupViewReferences;

    ::ViewState CurrentViewState() const { return currentViewState; }
    PopupViewState CurrentPopupViewState() const { return currentPopupViewState; }

    // Fades the current full-screen view out and the new one in.
    void SwitchView(::ViewState viewState);
    // Fades the popup in and makes it current; other popups stay as they are.
    void ShowPopupView(PopupViewState viewState);
    // Hides every popup (unless the publishing services consume the back press).
    void HidePopupView();
    // Hides one popup and makes another current without showing it again.
    void HidePopupView(PopupViewState hidePopupView, PopupViewState switchPopupState);
    // Deactivates every active full-screen view at once; popups are untouched.
    void HideViews();
    // Registered, active and not fading out.
    bool IsPopupViewActive(PopupViewState popupViewState) const;
    // Some popup is on screen, fading in or out included.
    bool IsAnyPopupShown() const;
    // The no-connection notice is showing, or was this frame.
    static bool IsExternalPopupActive();

    ViewBehaviour* GetView(::ViewState viewState) const;
    ViewBehaviour* GetPopupView(PopupViewState viewState) const;

    // Not supported: nothing drives the view controller through the controller steps.
    void Initialize() override;
    void Enable() override;
    void Disable() override;

protected:
    void Awake() override;

private:
    void BuildMaps();
    // Steps 3 and 4 of hiding: save unless the popup was the pause or debug one, cancel sound.
    void AfterHiding();

    std::map<::ViewState, Ref<ViewBehaviour>> views;
    std::map<PopupViewState, Ref<ViewBehaviour>> popupViews;
    ::ViewState currentViewState = ::ViewState::Loading;
    PopupViewState currentPopupViewState = PopupViewState::None;
};
