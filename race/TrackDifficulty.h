// race/TrackDifficulty.h — one track's offset to the opponents' difficulty, with a label for
// whoever edits the list.
#pragma once

#include <string>

struct TrackDifficulty {
    std::string Name;
    int Difficulty = 0;
};
