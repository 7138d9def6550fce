// publishing/services/PromoCard.h — one of the game's own promotional cards shown by the local
// services in place of advertisements: a tube, a skin or a track, with its title and line.
#pragma once

#include <string>

struct PromoCard {
    std::string kind;   // "tube", "skin" or "track": which picture the card shows
    std::string title;
    std::string text;
};
