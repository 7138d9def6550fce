// race/TrackControllerSettings.cpp — reading the track controller's content.
#include "race/TrackControllerSettings.h"

#include "engine/platform/FieldReader.h"
#include "engine/platform/Resources.h"
#include "race/OpponentFunnelData.h"

#include <fmt/format.h>

namespace {

constexpr const char* ResourceName = "settings/track_controller";

// The error of a faulty settings file names that file, so it goes out as it is.
OpponentFunnelData* LoadOpponents(const std::string& name, std::string& error) { return OpponentFunnelData::Load(name, error); }

}  // namespace

std::optional<TrackControllerSettings> TrackControllerSettings::FromJson(const nlohmann::json& json, std::string& error) {
    const std::string where = Resources::PathOf(ResourceName).string();
    FieldReader f(json, where + ":", error);
    f.OnlyKnown({"trackSceneIndexes", "trackDifficultyOffsets", "DefaultOpponentSettings", "OpponentSettingsFunnel"});
    TrackControllerSettings s;
    const nlohmann::json* scenes = f.Array("trackSceneIndexes");
    const nlohmann::json* offsets = f.Array("trackDifficultyOffsets");
    std::string defaultName;
    f.String("DefaultOpponentSettings", defaultName);
    const nlohmann::json* funnel = f.Array("OpponentSettingsFunnel");
    if (!f.Ok()) return std::nullopt;
    for (size_t i = 0; i < scenes->size(); ++i) {
        if (!(*scenes)[i].is_number_integer()) {
            error = fmt::format("{}: trackSceneIndexes[{}] is not a whole number", where, i);
            return std::nullopt;
        }
        s.TrackSceneIndexes.push_back((*scenes)[i].get<int>());
    }
    if (s.TrackSceneIndexes.empty()) {
        f.Fail("trackSceneIndexes", "must list at least one track scene");
        return std::nullopt;
    }
    for (size_t i = 0; i < offsets->size(); ++i) {
        FieldReader o((*offsets)[i], fmt::format("{}: trackDifficultyOffsets[{}]", where, i), error);
        o.OnlyKnown({"Name", "Difficulty"});
        TrackDifficulty d;
        o.String("Name", d.Name);
        o.Int("Difficulty", d.Difficulty);
        if (!o.Ok()) return std::nullopt;
        s.TrackDifficultyOffsets.push_back(d);
    }
    s.DefaultOpponentSettings = LoadOpponents(defaultName, error);
    if (!s.DefaultOpponentSettings) return std::nullopt;
    for (size_t i = 0; i < funnel->size(); ++i) {
        const nlohmann::json& entry = (*funnel)[i];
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
