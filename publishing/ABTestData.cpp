// publishing/ABTestData.cpp — the test's stored values over the preferences store.
#include "publishing/ABTestData.h"

#include "save/HCKeyStore.h"

#include <algorithm>

// Keeps one test's group, state and exclusion flag in the key store. The getters read the store on
// every call and the object holds no copy, so objects with the same test_key see the same values.
std::string ABTestData::Group() const { return HCKeyStore::GetString(GroupKey()); }

void ABTestData::SetGroup(std::string_view group) {
    HCKeyStore::SetString(GroupKey(), group);
    HCKeyStore::Save();
}

std::string ABTestData::State() const { return HCKeyStore::GetString(StateKey()); }

void ABTestData::SetState(std::string_view state) {
    HCKeyStore::SetString(StateKey(), state);
    HCKeyStore::Save();
}

bool ABTestData::DidSendRemoveUsers() const { return HCKeyStore::GetBool(RemoveUsersKey()); }

void ABTestData::SetDidSendRemoveUsers(bool value) {
    HCKeyStore::SetBool(RemoveUsersKey(), value);
    HCKeyStore::Save();
}

// Compares whole texts, case included; with an empty list no group is valid.
bool ABTestData::IsValidResponse(std::string_view group) const {
    return std::find(validResponses.begin(), validResponses.end(), group) != validResponses.end();
}
