// progression/ScoreSettings.cpp — reading and checking the scoring tables.
#include "progression/ScoreSettings.h"

#include "engine/platform/FieldReader.h"
#include "engine/platform/Resources.h"
#include "progression/ScoreTypeNames.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>
#include <utility>

namespace {

constexpr const char* ResourceName = "scoring";

// Reads one table: a list of objects {typeKey: name, amountKey: whole number}, one per type.
template <class Row, class Parse>
bool ReadTable(FieldReader& f, const char* table, const char* typeKey, const char* amountKey, Parse parse,
               std::vector<Row>& out, std::string& error) {
    const nlohmann::json* rows = f.Array(table);
    if (!f.Ok()) return false;
    std::set<int> seen;
    for (size_t i = 0; i < rows->size(); ++i) {
        FieldReader r((*rows)[i], fmt::format("{}: {}[{}]", f.Where(), table, i), error);
        r.OnlyKnown({typeKey, amountKey});
        std::string name;
        int amount = 0;
        r.String(typeKey, name);
        r.Int(amountKey, amount);
        if (!r.Ok()) return false;
        const auto type = parse(name);
        if (!type) {
            r.Fail(typeKey, fmt::format("'{}' is not a known type", name));
            return false;
        }
        if (!seen.insert(static_cast<int>(*type)).second) {
            r.Fail(typeKey, fmt::format("'{}' is listed twice", name));
            return false;
        }
        if (amount < 0) {
            r.Fail(amountKey, "must be 0 or more");
            return false;
        }
        out.push_back(Row{*type, amount});
    }
    return true;
}

bool HasTrophy(const ScoreSettings& s, TrophyType type) {
    return std::any_of(s.trophiesSetup.begin(), s.trophiesSetup.end(),
                       [type](const Trophy& t) { return t.TrophyType == type; });
}

}  // namespace

std::optional<ScoreSettings> ScoreSettings::FromJson(const nlohmann::json& json, std::string& error) {
    FieldReader f(json, Resources::PathOf(ResourceName).string() + ":", error);
    f.OnlyKnown({"pointsSetup", "trophiesSetup", "FirstPlaceMultiplier", "SecondPlaceMultiplier",
                 "ThirdPlaceMultiplier", "totalTrackLevelMax", "difficultyLevelIncreaseRate", "trackUnlockPositionLimit",
                 "scoreGameStateDelay", "ironTubePromotionLostRaceAmount", "isIronTubePromotionEnabled"});
    ScoreSettings s;
    f.Int("FirstPlaceMultiplier", s.FirstPlaceMultiplier);
    f.Int("SecondPlaceMultiplier", s.SecondPlaceMultiplier);
    f.Int("ThirdPlaceMultiplier", s.ThirdPlaceMultiplier);
    f.Int("totalTrackLevelMax", s.totalTrackLevelMax);
    f.Int("difficultyLevelIncreaseRate", s.difficultyLevelIncreaseRate);
    f.Int("trackUnlockPositionLimit", s.trackUnlockPositionLimit);
    f.Float("scoreGameStateDelay", s.scoreGameStateDelay);
    f.Int("ironTubePromotionLostRaceAmount", s.ironTubePromotionLostRaceAmount);
    f.Bool("isIronTubePromotionEnabled", s.isIronTubePromotionEnabled);
    if (!ReadTable(f, "pointsSetup", "PointType", "PointAmount", ParsePointType, s.pointsSetup, error) ||
        !ReadTable(f, "trophiesSetup", "TrophyType", "TrophyAmount", ParseTrophyType, s.trophiesSetup, error)) {
        return std::nullopt;
    }

    const std::pair<const char*, int> atLeastOne[] = {
        {"FirstPlaceMultiplier", s.FirstPlaceMultiplier},
        {"SecondPlaceMultiplier", s.SecondPlaceMultiplier},
        {"ThirdPlaceMultiplier", s.ThirdPlaceMultiplier},
        {"totalTrackLevelMax", s.totalTrackLevelMax},
        {"difficultyLevelIncreaseRate", s.difficultyLevelIncreaseRate},
        {"trackUnlockPositionLimit", s.trackUnlockPositionLimit},
        {"ironTubePromotionLostRaceAmount", s.ironTubePromotionLostRaceAmount}};
    for (const auto& [key, value] : atLeastOne) {
        if (f.Ok() && value < 1) f.Fail(key, "must be 1 or more");
    }
    if (f.Ok() && !(s.scoreGameStateDelay >= 0)) f.Fail("scoreGameStateDelay", "must be 0 or more");
    // The finish advances the place tasks without looking the rows up first.
    for (TrophyType place : {TrophyType::FirstPlace, TrophyType::SecondPlace, TrophyType::ThirdPlace}) {
        if (f.Ok() && !HasTrophy(s, place)) f.Fail("trophiesSetup", fmt::format("needs a row for {}", ToString(place)));
    }
    if (!f.Ok()) return std::nullopt;
    return s;
}

std::optional<ScoreSettings> ScoreSettings::Load() { return LoadRecord<ScoreSettings>(ResourceName); }
