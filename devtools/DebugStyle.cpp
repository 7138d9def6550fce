// devtools/DebugStyle.cpp — the palette of the game's screens (scenes/screens/ScreenKit) as ImGui
// colours.
#include "devtools/DebugStyle.h"

#include "engine/ui/Fonts.h"

#include <imgui.h>

#include <filesystem>
#include <system_error>

namespace {

// Scales 0-255 channels to ImGui's 0-1 range, while alpha is already 0-1: Orange (255, 150, 20)
// becomes about (1, 0.59, 0.08).
ImVec4 Rgba(int r, int g, int b, float a = 1) { return ImVec4(r / 255.0f, g / 255.0f, b / 255.0f, a); }

const ImVec4 Ink = Rgba(11, 37, 69);
const ImVec4 Sky = Rgba(52, 152, 255);
const ImVec4 DeepSky = Rgba(24, 92, 210);
const ImVec4 PanelTint = Rgba(232, 242, 255);
const ImVec4 Orange = Rgba(255, 150, 20);
const ImVec4 Green = Rgba(52, 199, 89);

}  // namespace

// The first candidate that exists wins, so the order of the list is the preference. An empty
// string means none was found.
std::string DebugStyle::FontPath() {
    std::error_code ignored;
    for (const std::string& path : Fonts::DefaultCandidates()) {
        // With the error code passed in, a path that cannot be queried counts as absent instead of
        // throwing.
        if (std::filesystem::exists(path, ignored)) return path;
    }
    return {};
}

void DebugStyle::Apply() {
    ImGuiStyle& style = ImGui::GetStyle();
    // Comes first because it fills the whole colour table: colours not set below keep their
    // light-theme values, and a later call would overwrite the palette.
    ImGui::StyleColorsLight(&style);
    style.WindowRounding = 12;
    style.ChildRounding = 8;
    style.FrameRounding = 8;
    style.PopupRounding = 8;
    style.GrabRounding = 8;
    style.TabRounding = 8;
    style.ScrollbarRounding = 8;
    style.WindowBorderSize = 0;
    style.FramePadding = ImVec2(8, 4);
    style.ItemSpacing = ImVec2(8, 6);
    ImVec4* c = style.Colors;
    c[ImGuiCol_Text] = Ink;
    c[ImGuiCol_WindowBg] = ImVec4(PanelTint.x, PanelTint.y, PanelTint.z, 0.96f);
    c[ImGuiCol_PopupBg] = ImVec4(1, 1, 1, 0.98f);
    c[ImGuiCol_TitleBg] = DeepSky;
    c[ImGuiCol_TitleBgActive] = DeepSky;
    c[ImGuiCol_TitleBgCollapsed] = DeepSky;
    c[ImGuiCol_FrameBg] = ImVec4(1, 1, 1, 1);
    c[ImGuiCol_FrameBgHovered] = Rgba(210, 230, 255);
    c[ImGuiCol_FrameBgActive] = Rgba(190, 218, 255);
    // Buttons darken in steps, from Sky through DeepSky to Ink when pressed.
    c[ImGuiCol_Button] = Sky;
    c[ImGuiCol_ButtonHovered] = DeepSky;
    c[ImGuiCol_ButtonActive] = Ink;
    // Sky's own channels at rising opacity, 0.35 then 0.55, until the active header uses solid
    // Sky.
    c[ImGuiCol_Header] = Rgba(52, 152, 255, 0.35f);
    c[ImGuiCol_HeaderHovered] = Rgba(52, 152, 255, 0.55f);
    c[ImGuiCol_HeaderActive] = Sky;
    c[ImGuiCol_Tab] = Rgba(52, 152, 255, 0.45f);
    c[ImGuiCol_TabHovered] = Sky;
    c[ImGuiCol_TabActive] = DeepSky;
    c[ImGuiCol_SliderGrab] = Orange;
    c[ImGuiCol_SliderGrabActive] = Rgba(240, 150, 20);
    c[ImGuiCol_CheckMark] = Green;
    c[ImGuiCol_TableHeaderBg] = Rgba(52, 152, 255, 0.25f);
    c[ImGuiCol_TableRowBgAlt] = Rgba(255, 255, 255, 0.5f);
}
