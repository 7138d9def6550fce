// devtools/RacerStateLabels.cpp — a small card over each racer, placed through the race camera.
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

#include <string>

namespace {

constexpr float LabelLift = 2.4f;  // world units above the racer
constexpr float MostDistance = 60;  // racers farther from the camera get no card: their cards would pile up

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

// The card's text; `buffer` is reused for every racer.
void Describe(const CharacterController& roster, const Movement& movement, std::string& buffer) {
    const PhysicsController* plane = PhysicsController::Instance();
    const PhysicsCharacter* body = plane && plane->PhysicsCharacterExists(movement) ? plane->GetPhysicsCharacter(movement) : nullptr;
    const float speed = body && body->Body() ? -body->Body()->Velocity().y : 0;
    char line[160];
    if (const Opponent* driver = DriverOf(movement)) {
        std::snprintf(line, sizeof line, "%s #%d\n%s, h %.2f\nwants x%.2f, at %.0f", std::string(ToString(driver->OpponentType())).c_str(),
                      roster.GetOpponentRacePosition(movement), DecisionName(driver->LastDecision()),
                      driver->TargetHorizontal(), driver->TargetSpeed(), speed);
    } else {
        std::snprintf(line, sizeof line, "Player #%d\nwants x%.2f, at %.0f", roster.GetPlayerRacePosition(),
                      body ? body->SpeedMultiplier() * body->UpgradeSpeedMultiplier() : 1.0f, speed);
    }
    buffer = line;
}

}  // namespace

void RacerStateLabels::Draw() {
    if (!DebugSwitches::Current().showRacerStates) return;
    const CharacterController* roster = CharacterController::Instance();
    const Camera* camera = CameraController::RaceCamera();
    if (!roster || !camera) return;
    const ImGuiIO& io = ImGui::GetIO();
    const float pixelsPerPoint = io.DisplayFramebufferScale.y > 0 ? io.DisplayFramebufferScale.y : 1;
    ImDrawList& draw = *ImGui::GetBackgroundDrawList();
    static std::string text;
    for (const CharacterController::Racer& racer : roster->Racers()) {
        const Movement* movement = racer.movement.Get();
        if (!movement) continue;
        const Vector3 screen = camera->WorldToScreenPoint(movement->WorldPosition() + Vector3(0, LabelLift, 0));
        if (screen.z <= 0 || screen.z > MostDistance) continue;
        // Pixels from the bottom-left to ImGui's points from the top-left.
        const ImVec2 at(screen.x / pixelsPerPoint, io.DisplaySize.y - screen.y / pixelsPerPoint);
        if (at.x < -100 || at.x > io.DisplaySize.x + 100 || at.y < -100 || at.y > io.DisplaySize.y + 100) continue;
        Describe(*roster, *movement, text);
        const ImVec2 size = ImGui::CalcTextSize(text.c_str());
        const ImVec2 corner(at.x - size.x * 0.5f, at.y - size.y);
        draw.AddRectFilled(ImVec2(corner.x - 4, corner.y - 3), ImVec2(corner.x + size.x + 4, corner.y + size.y + 3),
                           IM_COL32(11, 37, 69, 170), 6);
        draw.AddText(corner, IM_COL32(255, 255, 255, 255), text.c_str());
    }
}
