// publishing/ABTestData.h — one remote A/B test: its name, the groups the game understands, and
// the player's stored group, state and whether the exclusion was reported. The stored values sit
// under keys formed from the test's name; every write is saved at once.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class ABTestData {
public:
    std::string test_key;                     // "Update1_easyDifficulty"
    std::vector<std::string> validResponses;  // the group names the game understands

    // test_key + "_group"; empty when absent.
    std::string Group() const;
    void SetGroup(std::string_view group);
    // test_key + "_state", one of the ABTestState texts; empty when absent.
    std::string State() const;
    void SetState(std::string_view state);
    // test_key + "_remove_users", stored as 1 or 0.
    bool DidSendRemoveUsers() const;
    void SetDidSendRemoveUsers(bool value);

    bool IsValidResponse(std::string_view group) const;

    std::string GroupKey() const { return test_key + "_group"; }
    std::string StateKey() const { return test_key + "_state"; }
    std::string RemoveUsersKey() const { return test_key + "_remove_users"; }
};
