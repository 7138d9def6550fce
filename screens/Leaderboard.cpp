// screens/Leaderboard.cpp — hiding the button, opening the leaderboard.
#include "screens/Leaderboard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "publishing/NimboWrapper.h"

// Keeps the button hidden by switching off its own object on each enable, and on request asks the
// publishing wrapper to open the leaderboard; the log line is written even without a wrapper.
void Leaderboard::OnEnable() { GetGameObject().SetActive(false); }

void Leaderboard::ShowLeaderboard() {
    if (NimboWrapper* nimbo = NimboWrapper::Instance()) nimbo->RequestOpenLeaderboard();
    Log::Info("requestLeaderboard");
}
