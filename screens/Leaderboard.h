// screens/Leaderboard.h — the leaderboard button. The game keeps it out of sight: it hides its
// own object whenever it would show.
#pragma once

#include "engine/core/Component.h"

class Leaderboard : public Component {
public:
    // The handler: asks the publishing services to open their leaderboard.
    void ShowLeaderboard();

protected:
    // Also on its first activation.
    void OnEnable() override;
};
