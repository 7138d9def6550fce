// devtools/RacePlaneOverlay.cpp — a strip of the physics plane around the player: x across, the
// way down the slide upward, drawn with ImGui on the right of the screen.
#include "devtools/RacePlaneOverlay.h"

#include "devtools/DebugSwitches.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "race/Movement.h"
#include "race/RampPhysicsCollider.h"
#include "race/Slide.h"
#include "race/SlideElement.h"
#include "race/Track.h"
#include "race/TrackController.h"
#include "racers/PhysicsCharacter.h"
#include "racers/PhysicsController.h"

#include <imgui.h>

#include <algorithm>
#include <vector>

namespace {

// Draws a window with a strip of the physics plane that travels with the player. Draw checks the
// switch and the race objects, then fills a Mapping with the strip's corner, its scale and the
// player's distance. The slide, the ramps and the bodies are drawn through that Mapping in this
// order, so the racers lie on top. Distance down the slide is the negative of plane y throughout,
// and everything is read afresh from the race each frame.
constexpr float Behind = 20;  // plane units shown behind the player
constexpr float Ahead = 140;  // and ahead, where most of the field rides early in a race
constexpr float Margin = 1.5f;  // beyond each edge
constexpr float BoosterHalfSize[2] = {0.9f, 1.5f};  // across, along: the booster pad's footprint

const ImU32 EdgeColor = IM_COL32(255, 77, 109, 255);
const ImU32 NodeColor = IM_COL32(255, 255, 255, 40);
const ImU32 PlayerColor = IM_COL32(255, 201, 60, 255);
const ImU32 OpponentColor = IM_COL32(255, 255, 255, 230);
const ImU32 RampColor = IM_COL32(79, 209, 255, 160);
const ImU32 BoosterColor = IM_COL32(52, 199, 89, 170);

// Plane point to screen: x across the strip, y = -distance going up the strip.
struct Mapping {
    ImVec2 origin;  // top-left of the strip
    float scale = 1;
    float playerDistance = 0;
    // The player's own distance lands Ahead units below the strip's top. With the player at 100, y
    // = -240 falls on the top edge, y = -100 at 140 units down and y = -80 at 160, the bottom.
    // Across, x = 0 is the middle.
    ImVec2 At(float x, float y) const {
        const float half = PhysicsController::SlideCircumference + Margin;
        return ImVec2(origin.x + (x + half) * scale, origin.y + (Ahead - (-y - playerDistance)) * scale);
    }
    // Tests the distance alone, not x. Both limits are exclusive.
    bool Shows(float y) const {
        const float ahead = -y - playerDistance;
        return ahead > -Behind && ahead < Ahead;
    }
};

// Distance down the slide of the first player racer that has a body. Without one it is 0, so the
// strip shows the start of the slide.
float PlayerDistance(const PhysicsController& plane) {
    for (const PhysicsController::Racer& racer : plane.Racers()) {
        if (racer.character && racer.character->IsPlayer() && racer.character->Body())
            return -racer.character->Body()->Position().y;
    }
    return 0;
}

void DrawSlide(ImDrawList& draw, const Mapping& m, const Slide& slide) {
    const float c = PhysicsController::SlideCircumference;
    // Plane y of the strip's two ends, so the edge lines span exactly the part shown, whatever the
    // slide's length.
    const float top = -(m.playerDistance + Ahead);
    const float bottom = -(m.playerDistance - Behind);
    draw.AddLine(m.At(-c, top), m.At(-c, bottom), EdgeColor, 2);
    draw.AddLine(m.At(c, top), m.At(c, bottom), EdgeColor, 2);
    // Both the cross lines and the boosters take their distance from the nodes; without node
    // distances the two edges are all that is drawn.
    if (const auto& distances = slide.NodeDistances()) {
        // Every fifth node gets a line, enough to show movement without filling the strip.
        for (size_t i = 0; i < distances->size(); i += 5) {
            const float y = -(*distances)[i];
            if (m.Shows(y)) draw.AddLine(m.At(-c, y), m.At(c, y), NodeColor);
        }
        for (const Ref<SlideElement>& booster : slide.SpeedBoosters()) {
            if (!booster) continue;
            // A negative index becomes node 0 before the cast; cast as it is, it would turn into a
            // huge unsigned number.
            const size_t node = static_cast<size_t>(std::max(booster->ClosestNodeIndex(), 0));
            if (node >= distances->size()) continue;
            // The horizontal position is a share of the half width with its sign opposite to plane
            // x: 0.5 lies at -0.5 * c.
            const float x = -booster->HorizontalPosition() * c;
            // A booster is placed at its closest node's distance, so it can be off by part of the
            // gap between nodes.
            const float y = -(*distances)[node];
            if (!m.Shows(y)) continue;
            draw.AddRectFilled(m.At(x - BoosterHalfSize[0], y + BoosterHalfSize[1]),
                               m.At(x + BoosterHalfSize[0], y - BoosterHalfSize[1]), BoosterColor, 2);
        }
    }
}

void DrawRamps(ImDrawList& draw, const Mapping& m, const PhysicsController& plane) {
    for (const Ref<RampPhysicsCollider>& ramp : plane.Ramps()) {
        const BoxCollider2D* area = ramp ? ramp->Collider() : nullptr;
        // An area outside the physics world is left out, so the strip shows the areas that take
        // part in the simulation.
        if (!area || !area->IsInWorld()) continue;
        const Rect box = area->Bounds();
        // One end inside the strip is enough; the clip rectangle set in Draw cuts off the rest.
        if (!m.Shows(box.YMin()) && !m.Shows(box.YMax())) continue;
        draw.AddRect(m.At(box.XMin(), box.YMax()), m.At(box.XMax(), box.YMin()), RampColor, 0, 0, 2);
    }
}

void DrawBodies(ImDrawList& draw, const Mapping& m, const PhysicsController& plane) {
    for (const PhysicsController::Racer& racer : plane.Racers()) {
        const PhysicsCharacter* character = racer.character.Get();
        if (!character || !character->Body()) continue;
        const Vector2 p = character->Body()->Position();
        if (!m.Shows(p.y)) continue;
        const ImU32 color = character->IsPlayer() ? PlayerColor : OpponentColor;
        // The radius is scaled like the positions, so circles that touch here are bodies that
        // touch on the plane.
        draw.AddCircleFilled(m.At(p.x, p.y), character->Settings().bodyRadius * m.scale, color);
        // Its velocity, a second's travel at a tenth of the scale.
        const Vector2 v = character->Body()->Velocity() * 0.1f;
        // At 30 units a second down the slide, v.y is -3 and the line reaches 3 units up the strip
        // from the body's centre.
        draw.AddLine(m.At(p.x, p.y), m.At(p.x + v.x, p.y + v.y), color, 1.5f);
    }
}

}  // namespace

void RacePlaneOverlay::Draw() {
    if (!DebugSwitches::Current().showRacePlane) return;
    const PhysicsController* plane = PhysicsController::Instance();
    const TrackController* tracks = TrackController::Instance();
    // Each step can be null while no race is loaded, so the chain is tested before the slide is
    // used.
    const Slide* slide = tracks && tracks->Track() ? tracks->Track()->Slide() : nullptr;
    if (!plane || !slide) return;

    const ImGuiIO& io = ImGui::GetIO();
    const float width = 150;
    // FirstUseEver sets the place and the size once, after which the window can be dragged and
    // resized by hand.
    ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x - width - 6, io.DisplaySize.y * 0.22f), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(width, io.DisplaySize.y * 0.5f), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowBgAlpha(0.6f);
    ImGui::PushStyleColor(ImGuiCol_WindowBg, IM_COL32(11, 37, 69, 255));
    if (ImGui::Begin("Race plane", nullptr, ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoScrollbar)) {
        const ImVec2 origin = ImGui::GetCursorScreenPos();
        const ImVec2 room = ImGui::GetContentRegionAvail();
        Mapping m;
        m.origin = origin;
        // One scale for both axes keeps circles round, and the smaller of the two fits the strip
        // both ways. With 800 points of height the second term is 800 / 160 = 5 points a unit.
        m.scale = std::min(room.x / (2 * (PhysicsController::SlideCircumference + Margin)), room.y / (Behind + Ahead));
        m.playerDistance = PlayerDistance(*plane);
        ImDrawList& draw = *ImGui::GetWindowDrawList();
        // Edge lines, ramps and circles can reach past the strip; the clip keeps them within the
        // window's content. It must be popped before End.
        draw.PushClipRect(origin, ImVec2(origin.x + room.x, origin.y + room.y), true);
        DrawSlide(draw, m, *slide);
        DrawRamps(draw, m, *plane);
        DrawBodies(draw, m, *plane);
        draw.PopClipRect();
    }
    ImGui::End();
    ImGui::PopStyleColor();
}
