// racers/NickNameGenerator.cpp — drawing nicknames.
#include "racers/NickNameGenerator.h"

#include "engine/core/Random.h"

namespace {

std::string_view Pick(std::span<const std::string_view> words) {
    // The upper bound is exclusive, so 82 words give indices 0 to 81. The list must not be empty.
    // "Fish" stands twice among the substantives and so has 2 chances in 82.
    return words[static_cast<size_t>(Random::Range(0, static_cast<int>(words.size())))];
}

}  // namespace

std::string_view NickNameGenerator::RandomSubstantive() { return Pick(Substantives); }
std::string_view NickNameGenerator::RandomAdjective() { return Pick(Adjectives); }
std::string_view NickNameGenerator::RandomWord() { return Pick(Words[static_cast<size_t>(Random::Range(0, 2))]); }

std::string NickNameGenerator::GetRandomNickName() {
    switch (Random::Range(0, 3)) {
    case 0:
        return std::string(RandomWord());
    case 1:
        return std::string(RandomSubstantive());
    default: {
        static constexpr WordType pattern[] = {WordType::Adjective, WordType::Substantive};
        // Only pattern names pass through the length cut. Single words return whole, so a word
        // added to the lists must itself fit in MaxLength.
        return GetRandomNickName(pattern);
    }
    }
}

std::string NickNameGenerator::GetRandomNickName(std::span<const WordType> wordTypes) {
    std::string name;
    for (const WordType type : wordTypes) {
        switch (type) {
        case WordType::Any:
            name += RandomWord();
            break;
        case WordType::Substantive:
            name += RandomSubstantive();
            break;
        case WordType::Adjective:
            name += RandomAdjective();
            break;
        }
    }
    // "Fabulous" and "Airplane" join to 16 characters and are cut to "FabulousAirp". An empty
    // pattern gives an empty name.
    if (name.size() > static_cast<size_t>(MaxLength)) name.resize(static_cast<size_t>(MaxLength));
    return name;
}
