// race/TrackControllerSettings.h — the track controller's content (settings/track_controller.json):
// the track scenes, the per-track difficulty offsets and the opponent settings per level.
#pragma once

#include "race/TrackDifficulty.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

struct OpponentFunnelData;

struct TrackControllerSettings {
    std::vector<int> TrackSceneIndexes;  // build indices of the track scenes, track 1 first
    std::vector<TrackDifficulty> TrackDifficultyOffsets;
    OpponentFunnelData* DefaultOpponentSettings = nullptr;
    // Entry k belongs to total track level k + 1; null entries fall back to the default.
    std::vector<OpponentFunnelData*> OpponentSettingsFunnel;

    // Reads the record and the opponent settings it names (each loaded once and shared).
    // Nothing, and one line naming the field in `error`, on faulty content.
    static std::optional<TrackControllerSettings> FromJson(const nlohmann::json& json, std::string& error);
    // settings/track_controller from the content folder; nothing after logging one line.
    static std::optional<TrackControllerSettings> Load();
};
