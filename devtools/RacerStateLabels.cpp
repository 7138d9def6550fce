// devtools/RacerStateLabels.cpp — a small card over each racer near the race camera, and the
// whole field in a table.
#include "devtools/RacerStateLabels.h"

#include "devtools/DebugSwitches.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "race/CameraController.h"
#include "race/Movement.h"
#include "racers/CharacterController.h"
#include "racers/Opponent.h"
#include "racers/OpponentController.h"
#include "racers/PhysicsCharacter.h"
#include "racers/PhysicsController.h"

#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <vector>

namespace {

constexpr float LabelLift = 2.4f;  // world units above the racer
constexpr float MostDistance = 60;  // racers farther from the camera get no card: their cards would pile up
constexpr float TableTop = 0.19f;   // share of the screen's height: below the place and the balance

const char* DecisionName(Opponent::SpeedDecision decision) {
    switch (decision) {
        case Opponent::SpeedDecision::None: return "waits";
        case Opponent::SpeedDecision::CatchUp: return "catches up";
        case Opponent::SpeedDecision::SpeedUp: return "speeds up";
        case Opponent::SpeedDecision::EaseOff: return "eases off";
    }
    return "";
}

const Opponent* DriverOf(const Movement& movement) {
    const OpponentController* field = OpponentController::Instance();
    if (!field) return nullptr;
    for (const Ref<Opponent>& opponent : field->Opponents()) {
        if (opponent && opponent->Movement() == &movement) return opponent.Get();
    }
    return nullptr;
}

// What the tools show of one racer.
struct RacerState {
    std::string_view kind;  // the opponent's type, or "Player"
    int place = 0;
    const char* decision = nullptr;  // opponents only
    float horizontal = 0;            // the opponent's wanted line across the slide
    float wanted = 1;                // wanted speed: the opponent's target, the player's multiplier
    float speed = 0;                 // down the slide, plane units a second
};

RacerState StateOf(const CharacterController& roster, const Movement& movement) {
    const PhysicsController* plane = PhysicsController::Instance();
    const PhysicsCharacter* body = plane && plane->PhysicsCharacterExists(movement) ? plane->GetPhysicsCharacter(movement) : nullptr;
    RacerState state;
    state.speed = body && body->Body() ? -body->Body()->Velocity().y : 0;
    if (const Opponent* driver = DriverOf(movement)) {
        state.kind = ToString(driver->OpponentType());
        state.place = roster.GetOpponentRacePosition(movement);
        state.decision = DecisionName(driver->LastDecision());
        state.horizontal = driver->TargetHorizontal();
        state.wanted = driver->TargetSpeed();
    } else {
        state.kind = "Player";
        state.place = roster.GetPlayerRacePosition();
        state.wanted = body ? body->SpeedMultiplier() * body->UpgradeSpeedMultiplier() : 1.0f;
    }
    return state;
}

// The card's text, written into `line`.
void Describe(const RacerState& s, char (&line)[160]) {
    const int kindLength = static_cast<int>(s.kind.size());
    if (s.decision) {
        std::snprintf(line, sizeof line, "%.*s #%d\n%s, h %.2f\nwants x%.2f, at %.0f", kindLength, s.kind.data(), s.place,
                      s.decision, s.horizontal, s.wanted, s.speed);
    } else {
        std::snprintf(line, sizeof line, "%.*s #%d\nwants x%.2f, at %.0f", kindLength, s.kind.data(), s.place, s.wanted, s.speed);
    }
}

// A card over each racer near enough the race camera to read.
void DrawCards(const CharacterController& roster, const Camera& camera) {
    const ImGuiIO& io = ImGui::GetIO();
    const float pixelsPerPoint = io.DisplayFramebufferScale.y > 0 ? io.DisplayFramebufferScale.y : 1;
    ImDrawList& draw = *ImGui::GetBackgroundDrawList();
    char text[160];
    for (const CharacterController::Racer& racer : roster.Racers()) {
        const Movement* movement = racer.movement.Get();
        if (!movement) continue;
        const Vector3 screen = camera.WorldToScreenPoint(movement->WorldPosition() + Vector3(0, LabelLift, 0));
        if (screen.z <= 0 || screen.z > MostDistance) continue;
        // Pixels from the bottom-left to ImGui's points from the top-left.
        const ImVec2 at(screen.x / pixelsPerPoint, io.DisplaySize.y - screen.y / pixelsPerPoint);
        if (at.x < -100 || at.x > io.DisplaySize.x + 100 || at.y < -100 || at.y > io.DisplaySize.y + 100) continue;
        Describe(StateOf(roster, *movement), text);
        const ImVec2 size = ImGui::CalcTextSize(text);
        const ImVec2 corner(at.x - size.x * 0.5f, at.y - size.y);
        draw.AddRectFilled(ImVec2(corner.x - 4, corner.y - 3), ImVec2(corner.x + size.x + 4, corner.y + size.y + 3),
                           IM_COL32(11, 37, 69, 170), 6);
        draw.AddText(corner, IM_COL32(255, 255, 255, 255), text);
    }
}

// The whole field in place order, on the left under the race interface's top row, over the
// slide far ahead (the player rides low in the picture): the racers far ahead or behind have
// no card to read.
void DrawTable(const CharacterController& roster) {
    static std::vector<RacerState> field;  // kept between frames: no allocation once filled
    field.clear();
    for (const CharacterController::Racer& racer : roster.Racers()) {
        if (racer.movement) field.push_back(StateOf(roster, *racer.movement));
    }
    if (field.empty()) return;
    std::stable_sort(field.begin(), field.end(), [](const RacerState& a, const RacerState& b) { return a.place < b.place; });

    const ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos(ImVec2(6, io.DisplaySize.y * TableTop), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowBgAlpha(0.6f);
    ImGui::PushStyleColor(ImGuiCol_WindowBg, IM_COL32(11, 37, 69, 255));
    ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(255, 255, 255, 255));
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_AlwaysAutoResize |
                                   ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;
    if (ImGui::Begin("Racers", nullptr, flags) &&
        ImGui::BeginTable("Field", 5, ImGuiTableFlags_SizingFixedFit | ImGuiTableFlags_PadOuterX)) {
        for (const char* heading : {"#", "racer", "decision", "wants", "speed"}) ImGui::TableSetupColumn(heading);
        ImGui::TableHeadersRow();
        for (const RacerState& s : field) {
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
            ImGui::Text("%d", s.place);
            ImGui::TableNextColumn();
            ImGui::Text("%.*s", static_cast<int>(s.kind.size()), s.kind.data());
            ImGui::TableNextColumn();
            ImGui::TextUnformatted(s.decision ? s.decision : "steers");
            ImGui::TableNextColumn();
            ImGui::Text("x%.2f", s.wanted);
            ImGui::TableNextColumn();
            ImGui::Text("%.0f", s.speed);
        }
        ImGui::EndTable();
    }
    ImGui::End();
    ImGui::PopStyleColor(2);
}

}  // namespace

void RacerStateLabels::Draw() {
    if (!DebugSwitches::Current().showRacerStates) return;
    const CharacterController* roster = CharacterController::Instance();
    const Camera* camera = CameraController::RaceCamera();
    if (!roster || !camera) return;
    DrawCards(*roster, *camera);
    DrawTable(*roster);
}
