// publishing/services/SocialService.h — the leaderboard: the player's score per leaderboard,
// kept in the preferences store (the highest sent), and a dialog that shows it.
#pragma once

#include <string>

class ServiceOverlay;

class SocialService {
public:
    explicit SocialService(ServiceOverlay& overlay);

    // Records the score; a lower score than the one kept does not replace it.
    void SetPlayerScore(const std::string& leaderboardId, int score);
    // The kept score; 0 before any.
    int PlayerScore(const std::string& leaderboardId) const;
    // Opens the leaderboard dialog (nothing when another overlay is open).
    void ShowLeaderboard();

    static std::string ScoreKey(const std::string& leaderboardId) { return "NimboLeaderboard[" + leaderboardId + "]"; }

private:
    ServiceOverlay& overlay;
};
