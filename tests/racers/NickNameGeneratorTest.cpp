// Nicknames: the two word lists as the game ships them, patterns joined and cut to twelve
// characters, and the draws replayed by a seed.
#include "engine/core/Random.h"
#include "racers/NickNameGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using N = NickNameGenerator;

TEST(NickNameGenerator, TheWordListsHoldEveryWordInItsPlace) {
    // The sizes are asserted first because the checks below read fixed positions, up to 63, which
    // must exist.
    ASSERT_EQ(N::Adjectives.size(), 71u);
    ASSERT_EQ(N::Substantives.size(), 82u);
    // The two arrays differ in length and so in type; viewing both as spans lets one loop walk
    // them.
    for (const auto& list : {std::span<const std::string_view>(N::Adjectives), std::span<const std::string_view>(N::Substantives)}) {
        for (const std::string_view word : list) {
            EXPECT_FALSE(word.empty());
            // Twelve is also the length limit of a nickname, so a name made of one word is never
            // cut.
            EXPECT_LE(word.size(), 12u) << word;
        }
    }
    EXPECT_EQ(N::Adjectives.front(), "OVL");
    EXPECT_EQ(N::Adjectives[2], "Night");
    EXPECT_EQ(N::Adjectives[5], "Night") << "repeats are part of the list";
    EXPECT_EQ(N::Adjectives[49], "!");
    EXPECT_EQ(N::Adjectives.back(), "WowSuch");
    EXPECT_EQ(N::Substantives.front(), "Helium");
    EXPECT_EQ(N::Substantives[51], "Fish");
    EXPECT_EQ(N::Substantives[63], "theglimbo");
    EXPECT_EQ(N::Substantives.back(), "Fruit");
    // Comparing data pointers shows that the combined table refers to the two lists themselves and
    // holds no copies.
    EXPECT_EQ(N::Words[0].data(), N::Substantives.data()) << "substantives first";
    EXPECT_EQ(N::Words[1].data(), N::Adjectives.data());
}

TEST(NickNameGenerator, APatternJoinsItsWordsAndCutsThemToTwelveCharacters) {
    using W = WordType;
    // The empty pattern must give an empty name. The value 7 matches no word type, so it must add
    // no text and also use up no draw, or the adjective after it would differ from the expected
    // one.
    const std::vector<std::vector<W>> patterns = {
        {}, {W::Adjective}, {W::Substantive}, {W::Any}, {W::Adjective, W::Substantive},
        {W::Adjective, W::Adjective, W::Adjective}, {W::Substantive, W::Any, static_cast<W>(7), W::Adjective}};
    for (const auto& pattern : patterns) {
        for (uint64_t seed = 1; seed <= 200; ++seed) {
            // The same draws made one by one give the expected text.
            Random::InitState(seed);
            std::string expected;
            for (const W type : pattern) {
                if (type == W::Adjective) expected += N::RandomAdjective();
                else if (type == W::Substantive) expected += N::RandomSubstantive();
                else if (type == W::Any) expected += N::RandomWord();
            }
            if (expected.size() > 12) expected.resize(12);
            // Going back to the same seed replays the draws made by hand above. The texts agree
            // only if the generator draws once per entry, in pattern order.
            Random::InitState(seed);
            EXPECT_EQ(N::GetRandomNickName(pattern), expected) << "seed " << seed << ", " << pattern.size() << " entries";
        }
    }
}

TEST(NickNameGenerator, FabulousTheglimboIsCutAfterItsFourthLetter) {
    const WordType pattern[] = {WordType::Adjective, WordType::Substantive};
    // If each word stood in its list once, about one seed in 71 * 82 = 5822 would give this pair,
    // so the range is wide enough to find one.
    for (uint64_t seed = 1; seed < 200000; ++seed) {
        Random::InitState(seed);
        // The adjective is drawn before the substantive, in the order of the pattern, so a
        // matching seed yields the same pair in the real call.
        if (N::RandomAdjective() != "Fabulous" || N::RandomSubstantive() != "theglimbo") continue;
        Random::InitState(seed);
        // "Fabulous" takes eight of the twelve characters, which leaves four for the second word.
        EXPECT_EQ(N::GetRandomNickName(pattern), "Fabulous" + std::string("theg"));
        return;
    }
    // Without this, a search that found no seed would pass without having checked anything.
    FAIL() << "no seed drew Fabulous and theglimbo";
}

TEST(NickNameGenerator, NicknamesComeInThreeFormsAndASeedReplaysThem) {
    const std::set<std::string_view> adjectives(N::Adjectives.begin(), N::Adjectives.end());
    const std::set<std::string_view> substantives(N::Substantives.begin(), N::Substantives.end());
    Random::InitState(21);
    std::vector<std::string> names;
    int single = 0, adjectiveSingles = 0, pairs = 0;
    for (int i = 0; i < 3000; ++i) {
        names.push_back(N::GetRandomNickName());
        const std::string& name = names.back();
        EXPECT_LE(name.size(), 12u);
        // Substantives are looked up first, so a word found in both lists counts as a substantive;
        // whatever matches neither list is taken for a pair.
        if (substantives.count(name)) ++single;
        else if (adjectives.count(name)) ++adjectiveSingles;
        else ++pairs;
    }
    // A third are random words (half of them substantives), a third substantives, a third pairs;
    // a pair that happens to spell a single word is rare enough not to matter here.
    EXPECT_NEAR(single / 3000.0, 0.5, 0.04);
    // A third of the names are random words and half of those are adjectives, which gives 1/6, or
    // about 500 of 3000. The substantives get the other sixth plus their own third, hence the half
    // above.
    EXPECT_NEAR(adjectiveSingles / 3000.0, 1.0 / 6, 0.03);
    EXPECT_NEAR(pairs / 3000.0, 1.0 / 3, 0.04);

    Random::InitState(21);
    // Stops at the first difference, because one draw out of step would change the names after it
    // too.
    for (const std::string& name : names) ASSERT_EQ(N::GetRandomNickName(), name);
}

}  // namespace
