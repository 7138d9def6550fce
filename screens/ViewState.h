// screens/ViewState.h — the full-screen views (one per game state) and the popups drawn over
// them, as the view controller names them.
#pragma once

#include <optional>
#include <string_view>

enum class ViewState { Loading = 0, Start = 1, Race = 2, Score = 3 };

enum class PopupViewState {
    None = -1,
    Settings = 0,
    Skins = 1,
    Tasks = 2,
    RateUs = 3,
    Pause = 4,
    Debug = 5,
    DoublePoints = 6,
    SkinUnlock = 7,
    IronTube = 8,
    Exit = 9,
    StaticTutorial = 10,
};

constexpr std::string_view ToString(ViewState state) {
    switch (state) {
        case ViewState::Loading: return "Loading";
        case ViewState::Start: return "Start";
        case ViewState::Race: return "Race";
        case ViewState::Score: return "Score";
    }
    return "Unknown";
}

constexpr std::string_view ToString(PopupViewState state) {
    switch (state) {
        case PopupViewState::None: return "None";
        case PopupViewState::Settings: return "Settings";
        case PopupViewState::Skins: return "Skins";
        case PopupViewState::Tasks: return "Tasks";
        case PopupViewState::RateUs: return "RateUs";
        case PopupViewState::Pause: return "Pause";
        case PopupViewState::Debug: return "Debug";
        case PopupViewState::DoublePoints: return "DoublePoints";
        case PopupViewState::SkinUnlock: return "SkinUnlock";
        case PopupViewState::IronTube: return "IronTube";
        case PopupViewState::Exit: return "Exit";
        case PopupViewState::StaticTutorial: return "StaticTutorial";
    }
    return "Unknown";
}

// The popup of that name as ToString writes it (None is no popup); nothing for any other text.
constexpr std::optional<PopupViewState> PopupViewStateFromName(std::string_view name) {
    for (int value = static_cast<int>(PopupViewState::Settings); value <= static_cast<int>(PopupViewState::StaticTutorial);
         ++value) {
        if (ToString(static_cast<PopupViewState>(value)) == name) return static_cast<PopupViewState>(value);
    }
    return std::nullopt;
}
