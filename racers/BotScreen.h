// racers/BotScreen.h — what the bot can see of the screens, as a player sees them: whether a
// button would take a press at its centre, whether a widget is shown, and what a label says.
// Widgets are found by their object names; nothing here reads the game's own state.
#pragma once

#include "engine/math/Vector2.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace BotScreen {

// The centre of an active button of that name that a press there would reach now: shown,
// interactable and not covered by another widget.
bool PressPoint(std::string_view buttonName, Vector2& pixel);
bool CanPress(std::string_view buttonName);
// The first of the names, in their order, that PressPoint finds, with its centre.
bool FirstPressPoint(const std::vector<std::string>& names, size_t& which, Vector2& pixel);
// The text of the shown label at `path` ("a/b/c", names of children) below the shown object named
// `within`; nothing when either is hidden or missing.
std::optional<std::string> Label(std::string_view within, std::string_view path);
// Whether the object at `path` below the shown object `within` is shown.
bool IsShown(std::string_view within, std::string_view path);
// The whole number a label shows, digits only ("1 530" or "1,530" read 1530); nothing when the
// label shows no digits or a number too large to hold.
std::optional<int> NumberIn(std::string_view text);

}  // namespace BotScreen
