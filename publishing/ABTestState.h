// publishing/ABTestState.h — where a player stands in a remote A/B test, as stored.
#pragma once

struct ABTestState {
    static constexpr const char* Pending = "Pending";    // asked, or about to ask, for a group
    static constexpr const char* Included = "Included";  // in a group the game knows
    static constexpr const char* Excluded = "Excluded";  // out of the test for good
};
