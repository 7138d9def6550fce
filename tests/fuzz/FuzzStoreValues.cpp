// The store's values as the game reads them: the input lays out one key of the game with a
// value of any type (an integer, a real, a text, bytes) in a real store, written as another
// program could, then every read of the save layer takes it. Reads answer a value in the key's
// range and a balance change lands within it; nothing crashes or overflows.
#include "engine/platform/Preferences.h"
#include "progression/TaskController.h"
#include "save/HCKeyStore.h"
#include "save/SaveController.h"
#include "tests/fuzz/FuzzInput.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

const char* const Keys[] = {"TotalTrackLevel", "TotalRaceAmount", "IsMusicEnabled", "PointCount", "TrophyCount",
                            "UpgradeSpeedLevel", "DefaultSkinIndex", "LastIronTubeUseTime", "adsDisabledKey",
                            "RateUsOfferedTime", "SkinUnlocked[3]", "CurrentTasks", "LastTaskDate"};

std::filesystem::path folder;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzInput::Quiet();
    // A store in memory's file system: each input writes to it, durably, and should not wait on a disk.
    const std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    folder = base / ("splashdown-fuzz-store-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    if (!Preferences::Open(folder)) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    Preferences::DeleteAll();
    const std::string key = Keys[data[0] % std::size(Keys)];
    const std::string_view rest = FuzzInput::Text(data + 2, size - 2);
    switch (data[1] % 4) {
        case 0: {
            std::int64_t value = 0;
            std::memcpy(&value, rest.data(), std::min(rest.size(), sizeof value));
            // Only a 32-bit write exists; a 64-bit value is what another program could leave.
            Preferences::SetString(key, std::to_string(value));
            if (rest.size() >= sizeof value) Preferences::AddInt(key, 0, INT64_MIN, INT64_MAX);
            break;
        }
        case 1: {
            double value = 0;
            std::memcpy(&value, rest.data(), std::min(rest.size(), sizeof value));
            Preferences::SetFloat(key, static_cast<float>(value));
            break;
        }
        default: Preferences::SetString(key, rest); break;
    }
    const SaveSettings settings = SaveController::Load();
    if (settings.TotalTrackLevel < 1 || settings.TotalRaceAmount < 0) std::abort();
    if (SaveController::GetUpgradeLevel(0) < 1 || SaveController::GetDefaultSkinIndex() < 0) std::abort();
    (void)SaveController::GetLastIronTubeUseTime();
    (void)HCKeyStore::GetDateTime("RateUsOfferedTime", DateTime());
    (void)SaveController::IsSkinUnlocked(3);
    const int points = SaveController::AddPoints(INT_MAX);
    if (SaveController::SubtractTrophies(INT_MIN) < 0 || points != SaveController::GetPointCount()) std::abort();
    return 0;
}
