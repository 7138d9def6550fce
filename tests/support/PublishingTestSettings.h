// tests/support/PublishingTestSettings.h — the local publishing services tuned for tests and
// benches: ready after 0.1 s, short cards, no session-start card.
#pragma once

#include "publishing/services/NimboMgr.h"

inline PublishingSettings PublishingTestSettings() {
    PublishingSettings s;
    s.readyDelaySeconds = 0.1f;
    s.sessionStartCardSeconds = -1;
    s.interstitialIntervalSeconds = 120;
    s.cardCountdownSeconds = 2;
    s.rewardedCountdownSeconds = 3;
    s.leaderboardId = "test_board";
    s.cards = {{"tube", "Tubes", "A new tube"}, {"skin", "Riders", "A new rider"}};
    return s;
}
