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

// Turns the scoring JSON into a ScoreSettings, or into nothing plus an error text. FromJson reads
// the plain fields first, then both tables through ReadTable, and last checks a rule that spans
// rows. Values are collected in a local record, so a failure at any step hands no half-filled
// settings to the caller.
constexpr const char* ResourceName = "scoring";

// Reads one table: a list of objects {typeKey: name, amountKey: whole number}, one per type.
template <class Row, class Parse>
bool ReadTable(FieldReader& f, const char* table, const char* typeKey, const char* amountKey, Parse parse,
               std::vector<Row>& out, std::string& error) {
    const nlohmann::json* rows = f.Array(table, Required.AtMost(32));
    // Checked before rows is dereferenced. It also stops here if one of the plain fields read
    // earlier through the same reader has failed.
    if (!f.Ok()) return false;
    std::set<int> seen;
    for (size_t i = 0; i < rows->size(); ++i) {
        // Each row gets its own reader whose location includes table and index, such as
        // "pointsSetup[2]", so an error points at the exact row.
        FieldReader r((*rows)[i], fmt::format("{}: {}[{}]", f.Where(), table, i), error);
        r.OnlyKnown({typeKey, amountKey});
        std::string name;
        int amount = 0;
        r.String(typeKey, name);
        r.Int(amountKey, amount, Required.In(0, 100000));
        if (!r.Ok()) return false;
        // Names must match the tables in ScoreTypeNames.cpp exactly, including case: "waterRamp"
        // is refused where "WaterRamp" is accepted.
        const auto type = parse(name);
        if (!type) {
            r.Fail(typeKey, fmt::format("'{}' is not a known type", name));
            return false;
        }
        // The insert reports false when the type is already in the set, so a repeated row is an
        // error instead of quietly competing with the first.
        if (!seen.insert(static_cast<int>(*type)).second) {
            r.Fail(typeKey, fmt::format("'{}' is listed twice", name));
            return false;
        }
        // Filled by position, so Row must declare its type first and its amount second.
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
    f.Int("FirstPlaceMultiplier", s.FirstPlaceMultiplier, Required.In(1, 100));
    f.Int("SecondPlaceMultiplier", s.SecondPlaceMultiplier, Required.In(1, 100));
    f.Int("ThirdPlaceMultiplier", s.ThirdPlaceMultiplier, Required.In(1, 100));
    f.Int("totalTrackLevelMax", s.totalTrackLevelMax, Required.In(1, 100000));
    f.Int("difficultyLevelIncreaseRate", s.difficultyLevelIncreaseRate, Required.In(1, 10000));
    f.Int("trackUnlockPositionLimit", s.trackUnlockPositionLimit, Required.In(1, 100));
    f.Float("scoreGameStateDelay", s.scoreGameStateDelay, Required.In(0, 60));
    f.Int("ironTubePromotionLostRaceAmount", s.ironTubePromotionLostRaceAmount, Required.In(1, 10000));
    f.Bool("isIronTubePromotionEnabled", s.isIronTubePromotionEnabled);
    // The result of ReadTable matters in addition to f.Ok(), because row errors are reported
    // through the row's reader and not through f. If the points table fails, the trophies table is
    // not read.
    if (!ReadTable(f, "pointsSetup", "PointType", "PointAmount", ParsePointType, s.pointsSetup, error) ||
        !ReadTable(f, "trophiesSetup", "TrophyType", "TrophyAmount", ParseTrophyType, s.trophiesSetup, error)) {
        return std::nullopt;
    }

    // The finish advances the place tasks without looking the rows up first.
    for (TrophyType place : {TrophyType::FirstPlace, TrophyType::SecondPlace, TrophyType::ThirdPlace}) {
        // The f.Ok() test keeps the first complaint: with second and third place both missing, the
        // error names SecondPlace.
        if (f.Ok() && !HasTrophy(s, place)) f.Fail("trophiesSetup", fmt::format("needs a row for {}", ToString(place)));
    }
    if (!f.Ok()) return std::nullopt;
    return s;
}

std::optional<ScoreSettings> ScoreSettings::Load() { return LoadRecord<ScoreSettings>(ResourceName); }
