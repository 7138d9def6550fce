// flow/SessionState.h — run-wide flags shared by the start-up scene, the game controller,
// scoring and analytics (an asset: one instance for the whole run).
#pragma once

struct SessionState {
    // The next race retries a failed level: analytics reports "retry" for it.
    bool isReload = false;
    bool isRevive = false;
    int runCount = 0;

    // The asset every scene shares.
    static SessionState& Shared();
};
