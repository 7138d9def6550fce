// publishing/services/SocialService.cpp — scores in the store, the leaderboard dialog.
#include "publishing/services/SocialService.h"

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "publishing/services/ServiceOverlay.h"

// Keeps the best score per leaderboard in the preferences and opens the leaderboard dialog on the
// shared overlay.
SocialService::SocialService(ServiceOverlay& sharedOverlay) : overlay(sharedOverlay) {}

void SocialService::SetPlayerScore(const std::string& leaderboardId, int score) {
    // An equal score is not written again. As a missing score reads as 0, a first score of 0 or
    // less is not stored either.
    if (score <= PlayerScore(leaderboardId)) return;
    Preferences::SetInt(ScoreKey(leaderboardId), score);
    Log::Info("NimboSocial: leaderboard {} score {}", leaderboardId, score);
}

int SocialService::PlayerScore(const std::string& leaderboardId) const {
    return Preferences::GetInt(ScoreKey(leaderboardId), 0);
}

void SocialService::ShowLeaderboard() { overlay.OpenDialog(OverlayKind::LeaderboardDialog); }
