// audio/AudioTypes.h — what the game plays: music tracks, sound effects (grouped by hundreds:
// racer 1xx, race 2xx, interface 3xx) and the switch each settings button controls.
#pragma once

#include <optional>
#include <string_view>

enum class AudioType { Music = 0, Sound = 1, Vibration = 2 };

enum class MusicType { Boogie = 0, Chill = 1, Surf = 2 };

enum class SoundType {
    Move = 100,
    Collision = 101,
    Landing = 102,
    Curve = 103,
    Grunt = 104,
    SpeedBooster = 105,
    WaterRamp = 106,
    Score = 107,
    RaceStart = 200,
    RaceFinish = 201,
    RaceOver = 202,
    RaceVictory = 203,
    UIClick = 300,
    UICancel = 301,
};

// The enumeration value spelled as in content/audio.json, or nothing.
std::optional<MusicType> ParseMusicType(std::string_view name);
std::optional<SoundType> ParseSoundType(std::string_view name);
