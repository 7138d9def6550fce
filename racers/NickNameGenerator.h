// racers/NickNameGenerator.h — gamer-style nicknames for the opponents' labels, drawn from two
// fixed word lists with the game's random source (so a seed replays the same names).
#pragma once

#include "racers/WordType.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

class NickNameGenerator {
public:
    static constexpr int MaxLength = 12;

    // Repeated words are meant: they come up more often.
    static constexpr std::array<std::string_view, 71> Adjectives{
        "OVL",   "sbH_",  "Night",  "Winter", "Day",    "Night",  "Fabulous", "ExL",     "Dreamy", "Chunky",
        "Elite", "Loving", "You",   "i",      "ShN_",   "Zaff",   "Neat",     "LHS",     "Fine",   "[Z]",
        "Shy",   "Sk8tr", "Extra",  "Mr",     "Ch4os",  "MLG",    "33l",      "bl0ps",   "Juicy",  "omit",
        "h3h3",  "w1nner", "best",  "Pizza",  "P4sta",  "sl33k",  "troll",    "Lab",     "Dogg",   "Dope",
        "brivu", "Synth", "Bouncy", "Sturdy", "Gooey",  "Sticky", "Worst",    "Bestest", "VHS-",   "!",
        "Ninja", "Real",  "Noice",  "404",    "s1ck",   "sir",    "walrus",   "mlg",     "viceral", "BoopThe",
        "Pro",   "Shadow", "Time",  "Dirty",  "The",    "Sly",    "System",   "WrathOf", "Single", "Aqua",
        "WowSuch"};
    static constexpr std::array<std::string_view, 82> Substantives{
        "Helium", "Error",   "Hulk",    "M4sk",   "Weaver",   "Brake",  "Sun",      "Panda",   "Fox",    "Bear",
        "Fish",   "Duck",    "Cheese",  "Rabbit", "Trees",    "Toy",    "Guard",    "Boy",     "Girl",   "S0me",
        "Airplane", "Liquid", "Heart",  "Snow",   "Quib",     "Jose",   "12",       "522",     "w33",    "87",
        "99",     "94",      "82",      "05",     "007",      "NRK",    "hs",       "Carlos",  "l33t",   "le3t",
        "Stream", "axux",    "FIN",     "P00L",   "K3bab",    "Kebaba", "Burger",   "b0rk",    "IRL",    "Dude",
        "Tube",   "Fish",    "!?",      "-__-",   "Juice",    "blender", "m0rty",   "Muffin",  "Frank",  "sanic",
        "DESTROY", "NotFound", "Law",   "theglimbo", "hunter", "XOXO",  "feed",     "M4in",    "Snoot",  "Snake",
        "BoX",    "Frank",   "Reaper",  "Midnight", "Wave",   "Guy",    "Shoe",     "Racer",   "Zombie", "Moneyz",
        "Guy",    "Fruit"};
    // Substantives first: RandomWord picks one of the two lists by index.
    static constexpr std::array<std::span<const std::string_view>, 2> Words{
        std::span<const std::string_view>(Substantives), std::span<const std::string_view>(Adjectives)};

    static std::string_view RandomSubstantive();
    static std::string_view RandomAdjective();
    // A list chosen with equal chance, then a word of it.
    static std::string_view RandomWord();

    // A word of either list, a substantive, or an adjective followed by a substantive, each
    // with equal chance.
    static std::string GetRandomNickName();
    // One word a pattern entry, joined without separator and cut to MaxLength characters.
    static std::string GetRandomNickName(std::span<const WordType> wordTypes);
};
