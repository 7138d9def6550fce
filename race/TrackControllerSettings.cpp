// race/TrackControllerSettings.cpp — reading the track controller's content.
#include "race/TrackControllerSettings.h"

#include "engine/platform/FieldReader.h"
#include "engine/platform/Resources.h"
#include "race/OpponentFunnelData.h"

#include <fmt/format.h>

namespace {

// Turns the track controller's JSON into a complete TrackControllerSettings or nothing at all.
// Load passes the resource name to LoadRecord, which parses the JSON and hands it to FromJson.
// FromJson first checks the top-level fields, then copies the scene indexes and offsets, and last
// resolves the opponent names through LoadOpponents. Each step can end the read early with the
// reason in `error`, so a half-filled record never reaches the caller.
constexpr const char* ResourceName = "settings/track_controller";
// A stored track is a file of its own; a hundred is far more than the game ships.
constexpr std::size_t MaxTracks = 99;

// The error of a faulty settings file names that file, so it goes out as it is.
OpponentFunnelData* LoadOpponents(const std::string& name, std::string& error) { return OpponentFunnelData::Load(name, error); }

}  // namespace

std::optional<TrackControllerSettings> TrackControllerSettings::FromJson(const nlohmann::json& json, std::string& error) {
    const std::string where = Resources::PathOf(ResourceName).string();
    FieldReader f(json, where + ":", error);
    f.OnlyKnown({"trackSceneIndexes", "trackDifficultyOffsets", "DefaultOpponentSettings", "OpponentSettingsFunnel"});
    TrackControllerSettings s;
    const nlohmann::json* scenes = f.Array("trackSceneIndexes", Required.AtMost(MaxTracks));
    const nlohmann::json* offsets = f.Array("trackDifficultyOffsets", Required.AtMost(MaxTracks));
    std::string defaultName;
    f.String("DefaultOpponentSettings", defaultName);
    const nlohmann::json* funnel = f.Array("OpponentSettingsFunnel", Required.AtMost(1000));
    // `scenes`, `offsets` and `funnel` are dereferenced from here on, so a fault in a top-level
    // field has to leave first.
    if (!f.Ok()) return std::nullopt;
    // Scene 0 is the start-up scene and 1 the main scene; tracks come after them.
    for (size_t i = 0; i < scenes->size() && f.Ok(); ++i) {
        int index = 0;
        // The range is 2 to 100, which leaves exactly as many indices as MaxTracks allows entries.
        f.Int("trackSceneIndexes", i, index, Required.In(2, 1 + MaxTracks));
        // This also runs after a failed read; the loop condition then ends the loop and the check
        // below drops the whole record.
        s.TrackSceneIndexes.push_back(index);
    }
    if (!f.Ok()) return std::nullopt;
    if (s.TrackSceneIndexes.empty()) {
        f.Fail("trackSceneIndexes", "must list at least one track scene");
        return std::nullopt;
    }
    for (size_t i = 0; i < offsets->size(); ++i) {
        // Each element gets its own reader, so its faults name the position, such as
        // trackDifficultyOffsets[2], while sharing the same `error`.
        FieldReader o((*offsets)[i], fmt::format("{}: trackDifficultyOffsets[{}]", where, i), error);
        o.OnlyKnown({"Name", "Difficulty"});
        TrackDifficulty d;
        o.String("Name", d.Name);
        o.Int("Difficulty", d.Difficulty, Required.In(-1000, 1000));
        if (!o.Ok()) return std::nullopt;
        s.TrackDifficultyOffsets.push_back(d);
    }
    s.DefaultOpponentSettings = LoadOpponents(defaultName, error);
    if (!s.DefaultOpponentSettings) return std::nullopt;
    for (size_t i = 0; i < funnel->size(); ++i) {
        const nlohmann::json& entry = (*funnel)[i];
        // A null keeps its place in the list because the position is the level: in ["a", null,
        // "b"], "b" has to stay at index 2, for level 3.
        if (entry.is_null()) {
            s.OpponentSettingsFunnel.push_back(nullptr);
            continue;
        }
        if (!entry.is_string()) {
            error = fmt::format("{}: OpponentSettingsFunnel[{}] is neither a name nor null", where, i);
            return std::nullopt;
        }
        OpponentFunnelData* data = LoadOpponents(entry.get<std::string>(), error);
        if (!data) return std::nullopt;
        s.OpponentSettingsFunnel.push_back(data);
    }
    return s;
}

std::optional<TrackControllerSettings> TrackControllerSettings::Load() { return LoadRecord<TrackControllerSettings>(ResourceName); }
