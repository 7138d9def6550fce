// race/TrackController.cpp — track selection and loading.
#include "race/TrackController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "flow/GameController.h"
#include "flow/GameFlow.h"

// Turns the saved level into a track index, loads that scene beside the main one and keeps the
// Track found in it. Configure comes before Initialize, since the number of scenes bounds the
// index. Loading runs over several frames, and InitializeTrack does nothing until it has delivered
// a track. The opponent settings are held as plain pointers, so their owner must outlive this
// controller.
void TrackController::Configure(const TrackControllerSettings& settings) {
    trackSceneIndexes = settings.TrackSceneIndexes;
    trackDifficultyOffsets = settings.TrackDifficultyOffsets;
    DefaultOpponentSettings = settings.DefaultOpponentSettings;
    OpponentSettingsFunnel = settings.OpponentSettingsFunnel;
}

int TrackController::SavedTotalTrackLevel() const {
    GameController* game = GameController::Instance();
    return game ? game->SaveSettings().TotalTrackLevel : 1;
}

void TrackController::Initialize() {
    const int index = GetTrackIndexFromTrackLevel(SavedTotalTrackLevel());
    // Set before loading starts, so the index can be read meanwhile; the routine stores it again
    // after clamping.
    currentTrackIndex = index;
    LoadTrackScene(index);
}

int TrackController::GetTrackIndexFromTrackLevel(int totalTrackLevel) const {
    // At least 1, or the remainder below would divide by zero without scenes.
    const int n = Mathf::Max(TotalTrackAmount(), 1);
    // A C++ remainder keeps the sign, hence the second round. With 5 tracks, level 6 gives 1, and
    // level 0 gives -1, then 4, then track 5.
    const int index = ((totalTrackLevel - 1) % n + n) % n + 1;
    Log::Info("TrackController: Track build index: {} / Total track level: {}", index, totalTrackLevel);
    return index;
}

void TrackController::LoadTrackScene(int trackBuildIndex) {
    if (TotalTrackAmount() < 1) {
        Log::Error("TrackController: no track scenes are configured");
        return;
    }
    StartRoutine(LoadTrackSceneAsync(trackBuildIndex));
}

Routine TrackController::LoadTrackSceneAsync(int trackBuildIndex) {
    // Direct callers of LoadTrackScene may pass an index outside the list.
    const int index = Mathf::Clamp(trackBuildIndex, 1, TotalTrackAmount());
    const int buildIndex = index + GameController::MainSceneIndexOffset;
    loadTrackAsync = SceneManager::LoadSceneAsync(buildIndex, LoadSceneMode::Additive);
    while (!loadTrackAsync->IsDone()) co_await NextFrame();
    if (Scene* scene = SceneManager::GetSceneByBuildIndex(buildIndex)) {
        for (GameObject* root : scene->RootObjects()) {
            // Only root objects are searched, not their children, and the first Track found ends
            // the routine before the error below.
            if (::Track* found = root->GetComponent<::Track>()) {
                track = found;
                currentTrackIndex = index;
                found->Initialize();
                co_return;
            }
        }
    }
    Log::Error("TrackController: Track script not attached to Track in scene!");
}

void TrackController::InitializeTrack() {
    if (!track) return;
    track->Initialize();
    // The flow's answer wins; the saved level is the fallback.
    const int level = GameFlow::Ask(FlowQuery::TotalTrackLevel).value_or(SavedTotalTrackLevel());
    // With 5 tracks, level 6 is the first repeat. Passing true keeps each element at its node and
    // changes only the sideways position.
    if (level > TotalTrackAmount() && track->Slide()) {
        track->Slide()->RandomizeWaterRampAndSpeedBoosterPositions(true);
        Log::Info("TrackController: Randomized Water Ramp and Speed Booster horizontal positions only.");
    }
}

OpponentFunnelData* TrackController::GetOpponentSettingsForCurrentTrack() const {
    const int k = SavedTotalTrackLevel() - 1;
    // Level 1 reads entry 0. An empty entry falls back to the default just like a level past the
    // list.
    if (k >= 0 && k < static_cast<int>(OpponentSettingsFunnel.size()) && OpponentSettingsFunnel[static_cast<size_t>(k)])
        return OpponentSettingsFunnel[static_cast<size_t>(k)];
    return DefaultOpponentSettings;
}

int TrackController::GetTrackDifficultyOffset(int trackBuildIndex) const {
    const int k = trackBuildIndex - 1;
    // An index below 1 gives 0 as well.
    if (k < 0 || k >= static_cast<int>(trackDifficultyOffsets.size())) return 0;
    return trackDifficultyOffsets[static_cast<size_t>(k)].Difficulty;
}
