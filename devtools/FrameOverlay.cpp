// devtools/FrameOverlay.cpp — the overlay's text and its stacked graph, drawn with ImGui.
#include "devtools/FrameOverlay.h"

#include "devtools/FrameHistory.h"
#include "engine/render/SceneRenderer.h"
#include "flow/GameController.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

namespace {

// Draws a small window with the newest frame's figures, a stacked graph of the kept frame times
// and a legend. Draw reads FrameHistory and the scene renderer's counts, then calls DrawGraph and
// DrawLegend inside the same ImGui window. The graph and the legend share the phases table, so a
// phase keeps the same colour in both. Nothing is stored here between frames.
constexpr float GraphHeight = 64;   // window points
constexpr float BudgetMs = 1000.0f / 60.0f;
constexpr float LeastTopMs = 2 * BudgetMs;  // the graph's top: two frames at 60 a second, or the slowest frame shown

// Rounds the slowest kept frame up to whole 60 Hz budgets, so the scale moves in steps and not
// with every small change: a slowest frame of 40 ms is 2.4 budgets, which gives 3, or 50 ms.
float GraphTop() {
    float slowest = LeastTopMs;
    for (size_t i = 0; i < FrameHistory::Count(); ++i) slowest = std::max(slowest, FrameHistory::At(i).frame);
    return std::ceil(slowest / BudgetMs) * BudgetMs;
}

// The member pointer picks the phase's field out of whichever sample is being drawn, so one loop
// serves them all.
struct Phase {
    const char* name;
    ImU32 color;
    float FrameSample::*value;
};

// The order here is the stacking order from the bottom of the graph and the legend's order from
// the left.
const Phase phases[] = {
    {"physics", IM_COL32(52, 152, 255, 255), &FrameSample::physics},
    {"update", IM_COL32(52, 199, 89, 255), &FrameSample::update},
    {"render", IM_COL32(255, 150, 20, 255), &FrameSample::render},
    {"interface", IM_COL32(170, 90, 230, 255), &FrameSample::interface},
    {"tools", IM_COL32(150, 160, 175, 255), &FrameSample::tools},
};

void DrawGraph() {
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    // One point of width per sample, so a full ring fills the graph exactly.
    const float width = static_cast<float>(FrameHistory::Capacity);
    ImDrawList* draw = ImGui::GetWindowDrawList();
    const float bottom = origin.y + GraphHeight;
    draw->AddRectFilled(origin, ImVec2(origin.x + width, bottom), IM_COL32(11, 37, 69, 120), 4);
    const float top = GraphTop();
    // Milliseconds to a screen height, with 0 at the bottom. The whole frame fits under the top by
    // construction; the clamp is for the phases, whose sum is not bound to stay below it.
    const auto y = [&](float ms) { return bottom - std::min(ms, top) / top * GraphHeight; };
    const size_t count = FrameHistory::Count();
    for (size_t i = 0; i < count; ++i) {
        const FrameSample& s = FrameHistory::At(i);
        // The newest sample sits one point in from the right edge; while the ring is still
        // filling, the left part stays empty.
        const float x = origin.x + width - static_cast<float>(count - i);
        // The whole frame behind, the phases stacked on it from the bottom.
        draw->AddLine(ImVec2(x, bottom), ImVec2(x, y(s.frame)), IM_COL32(255, 255, 255, 70));
        float stacked = 0;
        for (const Phase& phase : phases) {
            const float ms = s.*phase.value;
            // Starts where the phase below ended: physics of 2 ms and update of 3 ms draw from 0
            // to 2 and from 2 to 5.
            draw->AddLine(ImVec2(x, y(stacked)), ImVec2(x, y(stacked + ms)), phase.color);
            stacked += ms;
        }
    }
    draw->AddLine(ImVec2(origin.x, y(BudgetMs)), ImVec2(origin.x + width, y(BudgetMs)), IM_COL32(255, 77, 109, 200));
    // Draw list calls take no room in the layout, so this reserves the graph's area for the
    // window's sizing and for the text beside it.
    ImGui::Dummy(ImVec2(width, GraphHeight));
    ImGui::SameLine();
    ImGui::Text("%.0f ms", top);
}

void DrawLegend(const FrameSample& newest) {
    bool first = true;
    for (const Phase& phase : phases) {
        if (!first) ImGui::SameLine();
        first = false;
        // Fixed-width figures: the window sizes itself to its content a frame late, and a figure that
        // grows would be clipped for that frame.
        ImGui::TextColored(ImGui::ColorConvertU32ToFloat4(phase.color), "%s %4.1f", phase.name, newest.*phase.value);
    }
}

}  // namespace

void FrameOverlay::Draw() {
    const GameController* game = GameController::Instance();
    // The count check also protects the newest index below, since Count() - 1 would wrap on an
    // empty ring.
    if (!game || !game->gameSettings.ShowFPS || FrameHistory::Count() == 0) return;
    ImGui::SetNextWindowPos(ImVec2(6, 6), ImGuiCond_Always);
    ImGui::SetNextWindowBgAlpha(0.55f);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
                                   ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoInputs;
    ImGui::PushStyleColor(ImGuiCol_WindowBg, IM_COL32(11, 37, 69, 255));
    ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(255, 255, 255, 255));
    if (ImGui::Begin("Frame overlay", nullptr, flags)) {
        const FrameSample& newest = FrameHistory::At(FrameHistory::Count() - 1);
        const RenderStats stats = SceneRenderer::LastFrameStats();
        ImGui::Text("%3.0f fps   frame %5.1f ms   %4d draw calls   %7d triangles", FrameHistory::FramesPerSecond(),
                    newest.frame, stats.drawCalls, stats.triangles);
        DrawGraph();
        DrawLegend(newest);
    }
    // ImGui wants End after Begin even when Begin returns false, so it stays outside the
    // condition, as do the colour pops.
    ImGui::End();
    ImGui::PopStyleColor(2);
}
