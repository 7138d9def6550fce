// racers/BotChooser.h — the bot's choices on one screen, as a small piece of its own: each
// chooser looks at the screen as it is shown (through BotScreen) and names the button to press
// next, or nothing when the screen is not its own or it has nothing to do there. The bot asks its
// choosers in order before falling back to its list of plain buttons; the wiring adds them.
#pragma once

#include "engine/core/Random.h"

#include <string>

struct BotSettings;

// True with this chance (0 ... 1); a chance of 0 or 1 draws nothing from the run's random numbers.
inline bool DrawChance(float chance) { return chance >= 1 || (chance > 0 && Random::Value() < chance); }

class BotChooser {
public:
    virtual ~BotChooser() = default;
    // A button that can be pressed now, or empty. Choices drawn at random are drawn once per
    // screen shown and kept while it stays (a chooser lives as long as the bot's scene).
    virtual std::string Choose(const BotSettings& settings) = 0;
};
