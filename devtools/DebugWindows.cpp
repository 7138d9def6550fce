// devtools/DebugWindows.cpp — installs the tools' windows on the ImGui layer and watches for the
// popup's key and gesture.
#include "devtools/DebugWindows.h"

#include "devtools/DebugPopup.h"
#include "devtools/DebugStyle.h"
#include "devtools/DebugSwitches.h"
#include "devtools/FrameHistory.h"
#include "devtools/FrameOverlay.h"
#include "devtools/RacePlaneOverlay.h"
#include "devtools/RacerStateLabels.h"
#include "engine/app/Engine.h"
#include "engine/app/ImGuiLayer.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace {

// Three fingers on the screen, the third just come down (the mouse is finger 0, not a finger).
bool IsThreeFingerTap() {
    int fingers = 0;
    bool isNew = false;
    for (int i = 0; i < Input::TouchCount(); ++i) {
        const Touch& touch = Input::GetTouch(i);
        if (touch.fingerId == 0 || touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) continue;
        ++fingers;
        isNew = isNew || touch.phase == TouchPhase::Began;
    }
    return fingers == 3 && isNew;
}

void EveryFrame() {
    FrameHistory::RecordLastFrame();
    if (Input::GetKeyDown(KeyCode::F1) || IsThreeFingerTap()) DebugWindows::TogglePopup();
}

}  // namespace

bool DebugWindows::Install(SdlBackend& window) {
    if (!ImGuiLayer::Install(window, DebugStyle::FontPath(), DebugStyle::FontSize)) return false;
    DebugStyle::Apply();
    FrameHistory::Clear();
    Engine::AddSystem(LoopPhase::FrameStart, &EveryFrame);
    ImGuiLayer::AddWindow(&RacePlaneOverlay::Draw);
    ImGuiLayer::AddWindow(&RacerStateLabels::Draw);
    ImGuiLayer::AddWindow(&FrameOverlay::Draw);
    ImGuiLayer::AddWindow(&DebugPopup::Draw);
    Log::Info("DebugWindows: developer tools on; F1 opens the popup");
    return true;
}

void DebugWindows::Uninstall() { ImGuiLayer::Uninstall(); }

void DebugWindows::TogglePopup() {
    DebugSwitches& switches = DebugSwitches::Current();
    switches.isPopupOpen = !switches.isPopupOpen;
}
