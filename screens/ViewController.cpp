// screens/ViewController.cpp — view switching, popup bookkeeping and the back-press guard.
#include "screens/ViewController.h"

#include "audio/AudioController.h"
#include "engine/core/Log.h"
#include "flow/GameController.h"
#include "flow/GameErrors.h"
#include "flow/GameFlow.h"
#include "publishing/NimboWrapper.h"

#include <algorithm>

namespace {

// Maps view and popup states to their views, switches full-screen views and remembers the last
// requested popup. Awake builds the maps, then hides the full-screen views still active. Hiding
// popups first offers the back press to the publishing wrapper, then hides, then saves settings
// and plays a sound as the remembered popup requires, and last updates that popup. The loading
// check mutes the popup sounds during loading; with no game controller it answers false.
bool IsLoading() {
    GameController* game = GameController::Instance();
    return game && game->GameState() == GameState::Loading;
}

void PlayUiSound(SoundType sound) {
    if (AudioController* audio = AudioController::Instance()) audio->PlaySound(sound, 1);
}

// The publishing services may take the back press for themselves (an advertisement is up).
bool IsBackPressConsumed() {
    NimboWrapper* nimbo = NimboWrapper::Instance();
    return nimbo && nimbo->HandleBackButton();
}

}  // namespace

void ViewController::Awake() {
    ControllerBehaviour<ViewController>::Awake();
    // The maps come first: HideViews walks the views map and would hide nothing while it is empty.
    BuildMaps();
    HideViews();
}

void ViewController::BuildMaps() {
    for (const ViewReference& reference : viewReferences) {
        if (!views.try_emplace(reference.ViewState, reference.View).second) {
            Log::Error("ViewController: view state {} is registered twice; the first view is kept",
                       ToString(reference.ViewState));
        }
    }
    for (const PopupViewReference& reference : popupViewReferences) {
        if (!popupViews.try_emplace(reference.ViewState, reference.View).second) {
            Log::Error("ViewController: popup view state {} is registered twice; the first view is kept",
                       ToString(reference.ViewState));
        }
    }
}

ViewBehaviour* ViewController::GetView(::ViewState viewState) const {
    auto it = views.find(viewState);
    return it != views.end() ? it->second.Get() : nullptr;
}

ViewBehaviour* ViewController::GetPopupView(PopupViewState viewState) const {
    auto it = popupViews.find(viewState);
    return it != popupViews.end() ? it->second.Get() : nullptr;
}

void ViewController::SwitchView(::ViewState viewState) {
    // The old view goes first. Switching to the state already current thus fades the same view in
    // again: Enable stops the fade-out just begun, which would otherwise deactivate it.
    if (ViewBehaviour* current = GetView(currentViewState)) current->Disable(false);
    if (ViewBehaviour* next = GetView(viewState)) {
        next->Enable(false);
    } else {
        Log::Warning("ViewController: no view is registered for {}", ToString(viewState));
    }
    // Recorded even without a registered view; the next switch then finds nothing to hide.
    currentViewState = viewState;
    GameFlow::Run(viewState == ::ViewState::Start ? FlowStep::UpgradesShowViews : FlowStep::UpgradesHideViews);
}

void ViewController::ShowPopupView(PopupViewState viewState) {
    if (viewState != PopupViewState::None) {
        ViewBehaviour* view = GetPopupView(viewState);
        if (!view) {
            Log::Warning("ViewController: no popup view is registered for {}", ToString(viewState));
            return;
        }
        view->Enable(false);
    }
    // None gets here without showing or hiding anything: it only resets the bookkeeping, silently.
    currentPopupViewState = viewState;
    if (!IsLoading() && viewState != PopupViewState::None) PlayUiSound(SoundType::UIClick);
}

void ViewController::HidePopupView() {
    // When the press is consumed, the popups, the remembered state and the settings stay
    // untouched.
    if (IsBackPressConsumed()) return;
    for (auto& [state, view] : popupViews) {
        if (view) view->Disable(false);
    }
    // Must run before the reset below, because it reads the remembered popup. With Settings
    // current it saves and, outside loading, plays the cancel sound; after a reset to None it
    // would do neither.
    AfterHiding();
    currentPopupViewState = PopupViewState::None;
}

void ViewController::HidePopupView(PopupViewState hidePopupView, PopupViewState switchPopupState) {
    if (IsBackPressConsumed()) return;
    ViewBehaviour* view = GetPopupView(hidePopupView);
    if (view && view->IsActive()) view->Disable(false);
    // Goes by the remembered popup, not by hidePopupView, and runs even when that popup was
    // already inactive.
    AfterHiding();
    currentPopupViewState = switchPopupState;
}

void ViewController::AfterHiding() {
    const PopupViewState hidden = currentPopupViewState;
    if (hidden != PopupViewState::None && hidden != PopupViewState::Pause && hidden != PopupViewState::Debug) {
        if (GameController* game = GameController::Instance()) game->SaveCurrentSettings();
    }
    if (!IsLoading() && hidden != PopupViewState::None) PlayUiSound(SoundType::UICancel);
}

void ViewController::HideViews() {
    for (auto& [state, view] : views) {
        if (view && view->IsActive()) view->Disable(true);
    }
}

bool ViewController::IsPopupViewActive(PopupViewState popupViewState) const {
    ViewBehaviour* view = GetPopupView(popupViewState);
    // A popup on its way out counts as closed here, while IsAnyPopupShown still counts it.
    return view && view->IsActive() && !view->IsFadingOut();
}

bool ViewController::IsAnyPopupShown() const {
    return std::any_of(popupViews.begin(), popupViews.end(), [](const auto& entry) {
        return entry.second && entry.second->IsActive();
    });
}

bool ViewController::IsExternalPopupActive() {
    // No answer to the query counts as no notice.
    return GameFlow::Ask(FlowQuery::IsNoInternetMessageActive).value_or(0) != 0;
}

void ViewController::Initialize() { throw NotImplementedError(); }
void ViewController::Enable() { throw NotImplementedError(); }
void ViewController::Disable() { throw NotImplementedError(); }
