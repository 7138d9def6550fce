// devtools/SettingsEditor.cpp — one table row per field of the tuning record.
#include "devtools/SettingsEditor.h"

#include "devtools/SettingsFile.h"
#include "engine/app/RunLocal.h"
#include "engine/core/Log.h"
#include "flow/GameController.h"

#include <imgui.h>

#include <cmath>
#include <cstring>
#include <string>
#include <type_traits>

namespace {

// Edits the live tuning record in a filtered table and saves it or puts the authored values back.
// Draw takes both records from the GameController; DrawTable visits their fields in pairs and
// gives each a widget that writes straight into the live record, so an edit takes effect without a
// save. Save and RestoreContent leave their outcome in the shared EditorState, which Draw shows
// under the buttons. The two fields that mirror the save are shown but can't be edited or restored
// here.
const ImVec4 Changed(1.0f, 0.59f, 0.08f, 1.0f);  // the game's orange

// Held outside Draw because ImGui is called anew each frame: the typed filter and the last message
// have to outlast the call.
struct EditorState {
    ImGuiTextFilter filter;
    std::string message;  // the last save's outcome
};

EditorState& State() {
    static RunLocal<EditorState> state;
    return state.Value();
}

// The save's two mirrors: the store decides them, editing them here would change nothing.
bool IsMirror(const char* name) { return std::strcmp(name, "TrackLevel") == 0 || std::strcmp(name, "AdsEnabled") == 0; }

// Edits keep to the field's range, so that a saved tuning loads again.
template <class T>
void Widget(const char* id, NumberRule rule, T& value, const T& authored) {
    if constexpr (std::is_same_v<T, bool>) {
        ImGui::Checkbox(id, &value);
    } else if constexpr (std::is_same_v<T, int>) {
        // AlwaysClamp holds typed values to the range too; without it ImGui limits just the
        // dragging.
        ImGui::DragInt(id, &value, 0.2f, static_cast<int>(rule.min), static_cast<int>(rule.max), "%d",
                       ImGuiSliderFlags_AlwaysClamp);
    } else {
        // The drag speed is half a percent of the authored value per pixel, with magnitudes below
        // 1 treated as 1: an authored 20 moves by 0.1, an authored 0 still by 0.005.
        const float speed = std::max(std::fabs(authored), 1.0f) * 0.005f;
        ImGui::DragFloat(id, &value, speed, static_cast<float>(rule.min), static_cast<float>(rule.max), "%.3f",
                         ImGuiSliderFlags_AlwaysClamp);
    }
}

// The content column's plain text, with the same type choice and the same three decimals as
// Widget, so the two columns compare at a glance.
template <class T>
void Authored(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        ImGui::TextUnformatted(value ? "on" : "off");
    } else if constexpr (std::is_same_v<T, int>) {
        ImGui::Text("%d", value);
    } else {
        ImGui::Text("%.3f", value);
    }
}

void DrawTable(GameSettings& live, const GameSettings& authored) {
    const ImGuiTableFlags flags = ImGuiTableFlags_RowBg | ImGuiTableFlags_ScrollY | ImGuiTableFlags_SizingFixedFit;
    // The negative height leaves two rows below the table for the buttons and the message. When
    // BeginTable returns false, EndTable must not be called, hence the early return.
    if (!ImGui::BeginTable("Tuning", 3, flags, ImVec2(0, -ImGui::GetFrameHeightWithSpacing() * 2))) return;
    // Keeps the heading row in view while the fields scroll.
    ImGui::TableSetupScrollFreeze(0, 1);
    ImGui::TableSetupColumn("Field", ImGuiTableColumnFlags_WidthStretch);
    ImGui::TableSetupColumn("Value", ImGuiTableColumnFlags_WidthFixed, 130);
    ImGui::TableSetupColumn("Content", ImGuiTableColumnFlags_WidthFixed, 64);
    ImGui::TableHeadersRow();
    int position = 0;
    GameSettings::ForEachField(
        [&](const char* name, NumberRule rule, auto& value, const auto& content) {
            // Counted before the filter, so a field keeps its number, and with it its ImGui ID,
            // whatever the filter hides.
            ++position;
            if (!State().filter.PassFilter(name)) return;
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
            const bool isMirror = IsMirror(name);
            // An exact comparison: a float can be marked as changed although both columns show the
            // same three decimals.
            const bool differs = !isMirror && value != content;
            ImGui::AlignTextToFramePadding();
            if (differs) ImGui::PushStyleColor(ImGuiCol_Text, Changed);
            ImGui::Text("%2d %s", position, name);
            if (differs) ImGui::PopStyleColor();
            ImGui::TableNextColumn();
            ImGui::SetNextItemWidth(-1);
            // Every row uses the label "##value", so the position is what tells the widgets apart;
            // without it ImGui would take them for one.
            ImGui::PushID(position);
            ImGui::BeginDisabled(isMirror);
            Widget("##value", rule, value, content);
            ImGui::EndDisabled();
            ImGui::PopID();
            ImGui::TableNextColumn();
            ImGui::AlignTextToFramePadding();
            if (isMirror) {
                ImGui::TextDisabled("save");
            } else {
                Authored(content);
            }
        },
        live, authored);
    ImGui::EndTable();
}

// The message is replaced on success and on failure alike, so what is shown belongs to the latest
// attempt.
void Save(const GameSettings& live) {
    std::string error;
    if (SettingsFile::Save(live, error)) {
        State().message = "Saved to " + SettingsFile::Path().string();
        Log::Info("SettingsEditor: tuning saved to " + SettingsFile::Path().string());
    } else {
        State().message = error;
        Log::Error("SettingsEditor: " + error);
    }
}

// The authored values back, the save's mirrors kept as the store has them.
void RestoreContent(GameSettings& live, const GameSettings& authored) {
    // Copied out first, because assigning the whole record overwrites them.
    const int trackLevel = live.TrackLevel;
    const bool adsEnabled = live.AdsEnabled;
    live = authored;
    live.TrackLevel = trackLevel;
    live.AdsEnabled = adsEnabled;
    State().message = "Content values restored (not saved)";
    Log::Info("SettingsEditor: tuning back to the content values");
}

}  // namespace

void SettingsEditor::Draw() {
    GameController* game = GameController::Instance();
    // The editor can be opened before the main scene has its controller, and then there is no
    // record to edit.
    if (!game) {
        ImGui::TextWrapped("The tuning record appears once the main scene is loaded.");
        return;
    }
    EditorState& state = State();
    // Drawn before the table, so typed text already filters the rows of the same frame.
    state.filter.Draw("Filter", ImGui::GetContentRegionAvail().x * 0.6f);
    DrawTable(game->GameSettings(), game->DefaultGameSettings());
    if (ImGui::Button("Save")) Save(game->GameSettings());
    ImGui::SameLine();
    if (ImGui::Button("Content values")) RestoreContent(game->GameSettings(), game->DefaultGameSettings());
    // The message goes through "%s" because a path or an error may hold percent signs, which ImGui
    // would otherwise read as a format.
    ImGui::TextWrapped("%s", state.message.empty() ? "Orange: differs from content. Saved to the data folder." : state.message.c_str());
}
