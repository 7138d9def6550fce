// race/TrackController.h — picks the track for the player's level, loads its scene on top of
// the main scene, hands the loaded track to whoever needs the slide, resets it before each
// race, and supplies the per-level opponent settings and per-track difficulty offsets. Lives
// for the whole run. Once every track has been played they repeat in order, with boosters and
// ramps moved sideways at random.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "flow/SingletonBehaviour.h"
#include "race/Track.h"
#include "race/TrackControllerSettings.h"
#include "race/TrackDifficulty.h"

#include <memory>
#include <vector>

struct OpponentFunnelData;

class TrackController : public SingletonBehaviour<TrackController> {
public:
    void Configure(const TrackControllerSettings& settings);

    // The track of the loaded track scene; null until loading has finished.
    ::Track* Track() const { return track.Get(); }
    // 1-based index of the loaded (or loading) track.
    int CurrentTrackIndex() const { return currentTrackIndex; }
    int TotalTrackAmount() const { return static_cast<int>(trackSceneIndexes.size()); }
    // The node at which a racer has entered the slide proper: 55 on tracks 1 and 3, else 45.
    int TrackEntranceAttachIndex() const { return currentTrackIndex == 1 || currentTrackIndex == 3 ? 55 : 45; }

    // Selects the track for the saved total track level and starts loading it (Loading state).
    void Initialize() override;
    // Prepares the loaded track for the next race (Start state).
    void InitializeTrack();

    // The settings of the saved level's funnel entry, or the default settings.
    OpponentFunnelData* GetOpponentSettingsForCurrentTrack() const;
    // The difficulty offset of track trackBuildIndex (1-based); 0 past the list.
    int GetTrackDifficultyOffset(int trackBuildIndex) const;

    // ((level - 1) mod tracks) + 1, taken mod the track count so a level of 0 or less still
    // gives a track; logs the choice.
    int GetTrackIndexFromTrackLevel(int totalTrackLevel) const;
    void LoadTrackScene(int trackBuildIndex);

private:
    Routine LoadTrackSceneAsync(int trackBuildIndex);
    int SavedTotalTrackLevel() const;

    std::vector<int> trackSceneIndexes;
    std::vector<TrackDifficulty> trackDifficultyOffsets;
    OpponentFunnelData* DefaultOpponentSettings = nullptr;
    std::vector<OpponentFunnelData*> OpponentSettingsFunnel;
    std::shared_ptr<AsyncOperation> loadTrackAsync;
    Ref<::Track> track;
    int currentTrackIndex = 0;
};
