// screens/Localization.h — one entry of the text table: a text in each of the four languages.
#pragma once

#include <string>

struct Localization {
    Localization(std::string english, std::string japanese, std::string korean, std::string chinese);

    std::string English;
    std::string Japanese;
    std::string Korean;
    std::string Chinese;
};
