// devtools/DebugPopup.cpp — the popup's three tabs: tuning, switches and actions.
#include "devtools/DebugPopup.h"

#include "devtools/DebugActions.h"
#include "devtools/DebugController.h"
#include "devtools/DebugSwitches.h"
#include "devtools/SettingsEditor.h"
#include "engine/app/RunLocal.h"
#include "flow/GameController.h"
#include "race/TrackController.h"
#include "save/SaveController.h"

#include <imgui.h>

namespace {

// The numbers typed into the Actions tab, with the values the fields start from.
struct Amounts {
    int track = 1;
    int points = 1000;
    int trophies = 10;
};

// Kept outside the draw call because ImGui fields edit the caller's variable: a local in
// DrawActions would fall back to its starting value every frame.
Amounts& Entered() {
    static RunLocal<Amounts> amounts;
    return amounts.Value();
}

// The widgets write straight into the shared switches, and DebugController acts on the clock and
// camera ones in its own updates. Nothing needs applying here.
void DrawSwitches() {
    DebugSwitches& s = DebugSwitches::Current();
    // This flag lives in the tuning record rather than the switches, so the checkbox is left out
    // when there is no game controller.
    if (GameController* game = GameController::Instance()) ImGui::Checkbox("Frame overlay (ShowFPS)", &game->GameSettings().ShowFPS);
    ImGui::Checkbox("Race plane: bodies, edges, ramps, boosters", &s.showRacePlane);
    ImGui::Checkbox("Racer states: type, decision, speed, place", &s.showRacerStates);
    ImGui::Separator();
    ImGui::Checkbox("Slow motion", &s.isSlowMotion);
    ImGui::SameLine();
    ImGui::SetNextItemWidth(-1);
    // Dragging stops at 0.05, so slow motion does not reach a standstill; that is what Stopped is
    // for, and it wins when both are ticked. The "##" hides the label but still gives the slider
    // its ID.
    ImGui::SliderFloat("##scale", &s.slowMotionScale, 0.05f, 1.0f, "x%.2f");
    ImGui::Checkbox("Stopped", &s.isStopped);
    ImGui::SameLine();
    // Greys out Step while the clock runs. DebugController::Step checks the same flag itself.
    ImGui::BeginDisabled(!s.isStopped);
    if (ImGui::Button("Step")) DebugController::Step();
    ImGui::EndDisabled();
    ImGui::Separator();
    ImGui::Checkbox("Free camera", &s.isFreeCamera);
    ImGui::TextWrapped("I K forward, back   J L sideways   U O down, up   right drag: look   Shift: faster");
}

// A button that asks once more before it acts.
void Confirmed(const char* label, const char* question, bool (*action)()) {
    // The label is both the button's text and the popup's ID, so OpenPopup and BeginPopupModal
    // must get the same string, and two confirmed buttons in one window need different labels.
    if (ImGui::Button(label)) ImGui::OpenPopup(label);
    if (ImGui::BeginPopupModal(label, nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
        ImGui::TextUnformatted(question);
        if (ImGui::Button("Yes")) {
            // The returned bool is dropped: the outcome shows in the last line at the foot of the
            // tab.
            action();
            ImGui::CloseCurrentPopup();
        }
        ImGui::SameLine();
        if (ImGui::Button("No")) ImGui::CloseCurrentPopup();
        ImGui::EndPopup();
    }
}

// A number field and the button that uses it, on one row.
bool AmountRow(const char* id, int& amount, int least, const char* button) {
    // Every row names its field "##amount", so the pushed ID is what keeps the rows apart. It must
    // be popped before returning.
    ImGui::PushID(id);
    ImGui::SetNextItemWidth(120);
    ImGui::InputInt("##amount", &amount);
    // InputInt accepts any number, so the limit is applied each frame before the caller reads it:
    // -5 with a least of 1 becomes 1.
    if (amount < least) amount = least;
    ImGui::SameLine();
    const bool pressed = ImGui::Button(button);
    ImGui::PopID();
    return pressed;
}

void DrawActions() {
    Amounts& entered = Entered();
    const TrackController* tracks = TrackController::Instance();
    GameController* game = GameController::Instance();
    // Without a game controller the track level is read from a freshly loaded save.
    ImGui::Text("Points %d   trophies %d   track level %d", SaveController::GetPointCount(), SaveController::GetTrophyCount(),
                game ? game->SaveSettings().TotalTrackLevel : SaveController::Load().TotalTrackLevel);
    if (AmountRow("points", entered.points, 1, "Add points")) DebugActions::AddPoints(entered.points);
    if (AmountRow("trophies", entered.trophies, 1, "Add trophies")) DebugActions::AddTrophies(entered.trophies);
    // Without a track controller SwitchToTrack has no upper limit to check against, and the label
    // says "(level)".
    if (AmountRow("track", entered.track, 1, tracks ? "Switch to track" : "Switch to track (level)"))
        DebugActions::SwitchToTrack(entered.track);
    ImGui::Separator();
    if (ImGui::Button(SaveController::GetAdsEnabled() ? "Advertising: on, turn off" : "Advertising: off, turn on"))
        DebugActions::ToggleAds();
    if (ImGui::Button("Unlock all skins")) DebugActions::UnlockAllSkins();
    if (ImGui::Button("Task draw time a day back")) DebugActions::MoveTaskDrawBackADay();
    if (ImGui::Button("Finish the race now")) DebugActions::FinishRaceNow();
    if (ImGui::Button("Reload the main scene")) DebugActions::ReloadMainScene();
    ImGui::Separator();
    Confirmed("Reset progress", "Erase every stored value and start as on a first run?", &DebugActions::ResetProgress);
    ImGui::SameLine();
    Confirmed("Reset tuning and progress", "Authored tuning back, and erase every stored value?",
              &DebugActions::ResetSettingsAndProgress);
    ImGui::Separator();
    // The line is passed as an argument to "%s", so a percent sign in it is not taken for a
    // format.
    ImGui::TextWrapped("%s", DebugActions::LastLine().empty() ? "Each action logs one line." : DebugActions::LastLine().c_str());
}

}  // namespace

void DebugPopup::Draw() {
    DebugSwitches& switches = DebugSwitches::Current();
    if (!switches.isPopupOpen) return;
    const ImGuiIO& io = ImGui::GetIO();
    // Centred through the 0.5 pivot, and only when the window appears, so it can be dragged
    // afterwards. On a 540 x 960 display it is centred at (270, 480) and sized 516 x 595.
    ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x * 0.5f, io.DisplaySize.y * 0.5f), ImGuiCond_Appearing, ImVec2(0.5f, 0.5f));
    ImGui::SetNextWindowSize(ImVec2(io.DisplaySize.x - 24, io.DisplaySize.y * 0.62f), ImGuiCond_Appearing);
    // Passing the flag gives the window a close button that clears isPopupOpen, so the next Draw
    // returns early.
    if (ImGui::Begin("Developer tools  (F1)", &switches.isPopupOpen, ImGuiWindowFlags_NoSavedSettings)) {
        if (ImGui::BeginTabBar("Tabs")) {
            if (ImGui::BeginTabItem("Tuning")) {
                SettingsEditor::Draw();
                ImGui::EndTabItem();
            }
            if (ImGui::BeginTabItem("Switches")) {
                DrawSwitches();
                ImGui::EndTabItem();
            }
            if (ImGui::BeginTabItem("Actions")) {
                DrawActions();
                ImGui::EndTabItem();
            }
            ImGui::EndTabBar();
        }
    }
    // Called whatever Begin returned, as ImGui requires; the tab bar and tab items are ended only
    // when their Begin returned true.
    ImGui::End();
}
