// scenes/screens/UpgradeCardLook.h — where the upgrade cards sit over the start menu and what
// each shows, shared by the cards themselves and the upgrade tutorial's card laid over one.
#pragma once

#include "engine/math/Vector2.h"
#include "progression/UpgradeController.h"

#include <array>

namespace UpgradeCardLook {

inline constexpr Vector2 cardSize{300, 290};
inline constexpr float cardSpacing = 330;  // between the centres of neighbouring cards
inline constexpr float cardHeight = 600;   // of the cards' centres above the bottom of the screen

struct Face {
    const char* titleKey;
    const char* symbol;
};
inline constexpr std::array<Face, UpgradeController::UpgradeCount> faces{
    {{"Speed", "arrow"}, {"Boost", "lightning"}, {"Points", "coin"}}};

// The centre of the card of upgrade `index`, from the bottom centre of the screen.
constexpr Vector2 CardPosition(int index) { return {cardSpacing * static_cast<float>(index - 1), cardHeight}; }

}  // namespace UpgradeCardLook
