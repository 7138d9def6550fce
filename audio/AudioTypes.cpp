// audio/AudioTypes.cpp — type names as written in content.
#include "audio/AudioTypes.h"

#include <array>
#include <utility>

// Looks a name up in a small compile-time table, row by row, and returns the value beside the
// first equal one. The match is exact and case-sensitive: "Surf" gives MusicType::Surf, while
// "surf" gives nullopt, so the caller decides what an unknown name means.
std::optional<MusicType> ParseMusicType(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, MusicType>, 3> names{
        {{"Boogie", MusicType::Boogie}, {"Chill", MusicType::Chill}, {"Surf", MusicType::Surf}}};
    for (const auto& [n, t] : names) {
        if (n == name) return t;
    }
    return std::nullopt;
}

// A new SoundType stays unknown here until it gets a row; more rows than the declared 14 do not
// compile.
std::optional<SoundType> ParseSoundType(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, SoundType>, 14> names{{
        {"Move", SoundType::Move},
        {"Collision", SoundType::Collision},
        {"Landing", SoundType::Landing},
        {"Curve", SoundType::Curve},
        {"Grunt", SoundType::Grunt},
        {"SpeedBooster", SoundType::SpeedBooster},
        {"WaterRamp", SoundType::WaterRamp},
        {"Score", SoundType::Score},
        {"RaceStart", SoundType::RaceStart},
        {"RaceFinish", SoundType::RaceFinish},
        {"RaceOver", SoundType::RaceOver},
        {"RaceVictory", SoundType::RaceVictory},
        {"UIClick", SoundType::UIClick},
        {"UICancel", SoundType::UICancel},
    }};
    for (const auto& [n, t] : names) {
        if (n == name) return t;
    }
    return std::nullopt;
}
