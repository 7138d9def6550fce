// The opponent field: the difficulty level from the progress, the track's offset, the override
// list and the first-time rules; the values derived from it; spawning by type; the start spacing
// down the slide; and the progress read from scoring when the scene starts.
#include "OpponentFixture.h"

#include "engine/core/Log.h"
#include "flow/GameFlow.h"

#include <fmt/format.h>

namespace {

using Progress = OpponentController::Progress;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class OpponentControllerTest : public OpponentFixture {};

// A row holds the progress put in and the three answers expected: the level and whether the
// first-time rules apply to this race and to the one before it.
struct LevelCase {
    Progress progress;
    int level;
    bool isFtueActive;
    bool wasFtueActiveLastRace;
};

// Labels a failing row with its inputs, since the table rows carry no names.
std::string Describe(const Progress& p) {
    return fmt::format("difficulty {} track level {} races {} offset {} ftue {}", p.TotalDifficultyLevel, p.TotalTrackLevel,
                       p.TotalRaceAmount, p.TrackDifficultyOffset, p.IsFTUE);
}

TEST_F(OpponentControllerTest, TheDifficultyLevelFollowsProgressTrackOffsetAndFirstTimeRules) {
    // One controller serves all the rows, so each calculation must overwrite the level and both
    // flags; the last row would catch flags left over from the first-time rows.
    OpponentController& c = *GameObject::Create("Field")->AddComponent<OpponentController>();
    // The rows fix the order of the steps. For difficulty 15 on track level 3 with offset 2, the
    // cap gives 10, the odd level takes off one and the offset makes it 11; taking off one before
    // the cap would end at 12. The floor of 1 comes after the offset, as 2 - 5 still yields 1.
    // Under the first-time rules the level is 3 less the races run, so 3, 2, 1, and the offset is
    // left out; from the fourth race on the normal 4 + 2 = 6 returns.
    const LevelCase cases[] = {
        {{4, 3, 10, 0, false}, 3, false, false},   // odd track level: one lower
        {{4, 4, 10, 0, false}, 4, false, false},
        {{1, 1, 10, 0, false}, 1, false, false},   // never below 1
        {{15, 4, 10, 0, false}, 10, false, false}, // capped at the highest level
        {{15, 4, 10, 2, false}, 12, false, false}, // the track offset goes beyond the cap
        {{15, 3, 10, 2, false}, 11, false, false},
        {{2, 2, 10, -5, false}, 1, false, false},
        {{0, 2, 10, 0, false}, 1, false, false},   // a level of 0 from scoring still races at 1
        // First-time rules replace everything else for the first races.
        {{4, 4, 0, 2, true}, 3, true, true},
        {{4, 4, 1, 2, true}, 2, true, true},
        {{4, 4, 2, 2, true}, 1, true, true},
        {{4, 4, 3, 2, true}, 6, false, true},
        {{4, 4, 4, 2, true}, 6, false, false},
        {{4, 4, 0, 0, false}, 4, false, false},
    };
    for (const LevelCase& k : cases) {
        SCOPED_TRACE(Describe(k.progress));
        EXPECT_EQ(c.CalculateDifficultyLevel(k.progress), k.level);
        // The level is both returned and stored, and the two must agree.
        EXPECT_EQ(c.OpponentDifficultyLevel(), k.level);
        EXPECT_EQ(c.IsFtueActive(), k.isFtueActive);
        EXPECT_EQ(c.WasFtueActiveLastRace(), k.wasFtueActiveLastRace);
    }
}

TEST_F(OpponentControllerTest, TheOverrideListSetsTheLevelOfEachTrackLevelItCovers) {
    OpponentController& c = *GameObject::Create("Field")->AddComponent<OpponentController>();
    OpponentControllerSettings settings;
    settings.isOverrideDifficultyLevelsEnabled = true;
    // Entries belong to track levels 1, 2 and 3, the first entry to level 1.
    settings.overrideDifficultyLevels = {5, 0, 7};
    c.Configure(settings);
    LogCapture log;
    // Difficulty 2 on odd track level 1 would give 1 without the list, so a 5 can only come from
    // its first entry.
    EXPECT_EQ(c.CalculateDifficultyLevel({2, 1, 10, 0, false}), 5) << "instead of the odd-level rule";
    EXPECT_TRUE(log.Contains(LogLevel::Info, "OpponentController: OpponentDifficultyLevel (Difficulty Override): 5"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "OpponentController: OpponentDifficultyLevel: 5"));
    EXPECT_EQ(c.CalculateDifficultyLevel({2, 2, 10, 0, false}), 1) << "an entry of 0 still races at 1";
    // Emptied so that the later searches cannot match messages of the calculations above.
    log.Clear();
    // Third entry 7 plus the offset 1.
    EXPECT_EQ(c.CalculateDifficultyLevel({2, 3, 10, 1, false}), 8) << "the track offset applies on top";
    EXPECT_TRUE(log.Contains("OpponentController: OpponentDifficultyLevel (Track Override): 8"));
    EXPECT_EQ(c.CalculateDifficultyLevel({3, 4, 10, 0, false}), 3) << "past the list's end it is ignored";
    // Three less the one race already run gives 2, where the normal rule would give 3.
    EXPECT_EQ(c.CalculateDifficultyLevel({3, 4, 1, 0, true}), 2) << "the first-time rules still win";
    EXPECT_TRUE(log.Contains("OpponentController: OpponentDifficultyLevel (FTUE Override): 2"));

    settings.isOverrideDifficultyLevelsEnabled = false;
    c.Configure(settings);
    // The list still holds its 5 here; only the switch changed, and the odd-level rule applies
    // again.
    EXPECT_EQ(c.CalculateDifficultyLevel({2, 1, 10, 0, false}), 1) << "a switched-off list is not read";
}

TEST_F(OpponentControllerTest, EachLevelWidensTheSpeedRangeReactionRangeCatchSpeedsAndSpacing) {
    OpponentController& c = *GameObject::Create("Field")->AddComponent<OpponentController>();
    const OpponentFunnelData defaults;
    struct Derived {
        int level;
        float speedMin, speedMax;
        int reactionRange;
        float rusher, defensive, disruptor;
        int spacing;
    };
    // Speeds, reaction range and spacing grow by a fixed step per level from level 1 until a limit
    // stops them. The minimum speed at level 10 is 0.75 + 9 * 0.02 = 0.93, and at level 12 the sum
    // of 0.97 is held at 0.95. The catch speeds are 0.005 times the level, each with a limit of
    // its own: at level 3 the disruptor is already held at 0.01 while the other two reach 0.015.
    const Derived table[] = {
        {1, 0.75f, 1.1f, 20, 0.005f, 0.005f, 0.005f, 15},
        {3, 0.79f, 1.11f, 24, 0.015f, 0.015f, 0.01f, 19},
        {10, 0.93f, 1.145f, 38, 0.04f, 0.02f, 0.01f, 33},
        {12, 0.95f, 1.15f, 40, 0.04f, 0.02f, 0.01f, 35},  // past the highest level the limits hold
    };
    for (const Derived& d : table) {
        SCOPED_TRACE(fmt::format("level {}", d.level));
        // The level is applied directly, without the rules that derive it from progress. The last
        // argument is the distance that must come back unchanged below.
        c.ApplyDifficultyLevel(d.level, defaults, 50);
        EXPECT_NEAR(c.OpponentSpeedMin(), d.speedMin, 1e-5f);
        EXPECT_NEAR(c.OpponentSpeedMax(), d.speedMax, 1e-5f);
        EXPECT_EQ(c.TrackElementReactionRange(), d.reactionRange);
        EXPECT_NEAR(c.RusherCatchSpeedMax(), d.rusher, 1e-6f);
        EXPECT_NEAR(c.DefensiveCatchSpeedMax(), d.defensive, 1e-6f);
        EXPECT_NEAR(c.DisruptorCatchSpeedMax(), d.disruptor, 1e-6f);
        EXPECT_EQ(c.OpponentNodeOffset(), d.spacing);
        // The planned number of opponents comes from the tuning and does not depend on the level.
        EXPECT_EQ(c.OpponentAmount(), 7);
        EXPECT_EQ(c.LimitOpponentSpeedingNearEndDistance(), 50);
    }
}

TEST_F(OpponentControllerTest, TheSceneStartSpawnsEachSwitchedOnTypeInOrderAfterThePlayer) {
    // The tuning has to be filled in before the field starts, because the opponents are spawned
    // during the start.
    funnel.OpponentTypeRusherAmount = 2;
    funnel.IsOpponentTypeDefensive = false;
    funnel.OpponentTypeDefensiveAmount = 3;
    funnel.OpponentTypeDisruptorAmount = 1;
    StartField();
    // Planned are 2 + 3 + 1 = 6, but the three defensive ones are switched off, so only three are
    // spawned. Code that needs the actual number must use the opponent list.
    EXPECT_EQ(field->OpponentAmount(), 6) << "switched-off types still count as planned";
    ASSERT_EQ(field->Opponents().size(), 3u);
    const OpponentType order[] = {OpponentType::Rusher, OpponentType::Rusher, OpponentType::Disruptor};
    const std::vector<Movement*> registered = roster->GetAllCharacterMovements();
    ASSERT_EQ(registered.size(), 4u);
    EXPECT_EQ(registered[0], &PlayerMovement()) << "the player registers first";
    for (size_t i = 0; i < 3; ++i) {
        const Opponent& o = *field->Opponents()[i];
        EXPECT_EQ(o.OpponentType(), order[i]);
        // Shifted by one because the player holds the first place in the roster.
        EXPECT_EQ(registered[i + 1], o.Movement());
        EXPECT_TRUE(o.GetGameObject().CompareTag("Opponent"));
        // Spawned opponents wait; being registered does not set them racing.
        EXPECT_FALSE(o.IsActive());
        EXPECT_FLOAT_EQ(o.SpeedMax(), field->OpponentSpeedMax()) << "the field's values are copied at spawn";
        EXPECT_EQ(o.TrackElementReactionRange(), field->TrackElementReactionRange());
    }
}

TEST_F(OpponentControllerTest, SettingsWithEveryTypeSwitchedOffOrAtZeroSpawnNobody) {
    funnel.IsOpponentTypeRusher = false;
    funnel.IsOpponentTypeDefensive = false;
    // Covers the second way to leave out a type: it stays switched on but has an amount of 0, so
    // it adds nothing to the planned number either.
    funnel.OpponentTypeDisruptorAmount = 0;
    StartField();
    EXPECT_TRUE(field->Opponents().empty());
    EXPECT_EQ(field->OpponentAmount(), 2);
    // Bodies are checked after enabling the field, so an opponent missing from the list but still
    // placed on the slide would be noticed.
    field->Enable();
    EXPECT_EQ(plane->Racers().size(), 1u) << "only the player has a body";
}

TEST_F(OpponentControllerTest, OpponentsStartSpacedDownTheSlideFromTheEntranceNode) {
    funnel.OpponentTypeRusherAmount = 2;
    funnel.InitialOpponentSpread = 15;
    StartField();
    ASSERT_EQ(tracks->TrackEntranceAttachIndex(), 55);
    ASSERT_EQ(field->OpponentNodeOffset(), 15);
    std::vector<float> starts;  // in nodes down the slide (2 units a node)
    for (const Ref<Opponent>& o : field->Opponents()) {
        // The slide runs towards negative y, so the sign is turned and the height divided by 2
        // units to get nodes.
        starts.push_back(-Body(*plane->GetPhysicsCharacter(*o->Movement())).Position().y / 2);
        EXPECT_FLOAT_EQ(Body(*plane->GetPhysicsCharacter(*o->Movement())).Mass(), 1) << "never on the iron tube";
    }
    // The first start is the entrance node 55 plus one spacing of 15, which is 70, and each
    // further opponent stands another 15 nodes down. Nobody starts on the entrance node itself.
    EXPECT_EQ(starts, (std::vector<float>{70, 85, 100, 115})) << "rushers nearest the top, disruptors furthest down";

    // A harder level spreads them further.
    game->gameSettings.IsFTUE = true;  // race 0 under the first-time rules: level 3
    // The first field has already started, so a second one is needed to pick up the changed
    // settings; it does so in the frame that runs below.
    OpponentController& harder = *GameObject::Create("Field")->AddComponent<OpponentController>();
    harder.Configure(OpponentControllerSettings{});
    harder.opponentTemplate = &OpponentField::OpponentTemplate();
    Frames(1);
    // Level 3 widens the spacing by 2 nodes for each level above the first: 15 + 2 * 2 = 19.
    EXPECT_EQ(harder.OpponentNodeOffset(), 19);
}

TEST_F(OpponentControllerTest, TheSceneStartReadsScoringsProgressTheTrackOffsetAndTheTuning) {
    offsets = {{"Test track", 1}};
    // Scoring's answers must be bound before the field starts, as they are read once the scene
    // starts.
    GameFlow::Bind(FlowQuery::TotalDifficultyLevel, [] { return std::optional<int>(4); });
    GameFlow::Bind(FlowQuery::TotalTrackLevel, [] { return std::optional<int>(4); });
    GameFlow::Bind(FlowQuery::TotalRaceAmount, [] { return std::optional<int>(9); });
    // Switched on deliberately: with nine races played, the first-time rules must stay off
    // although the setting allows them.
    game->gameSettings.IsFTUE = true;
    game->gameSettings.LimitOpponentSpeedingDistance = 70;
    LogCapture log;
    StartField();
    EXPECT_EQ(field->OpponentDifficultyLevel(), 5) << "4 on an even level, plus the track's 1";
    EXPECT_FALSE(field->IsFtueActive()) << "nine races played";
    EXPECT_TRUE(log.Contains("OpponentController: OpponentDifficultyLevel: 5"));
    EXPECT_EQ(field->LimitOpponentSpeedingNearEndDistance(), 70);
    // The distance from the game settings has to reach the spawned opponents too, not just the
    // field.
    EXPECT_EQ(field->Opponents().front()->LimitOpponentSpeedingNearEndDistance(), 70);

    // Without scoring the saved progress stands in, at the lowest difficulty.
    GameFlow::UnbindAll();
    game->SaveSettings().TotalTrackLevel = 2;
    // One race already run gives 3 - 1 = 2 under the first-time rules, whatever the track level
    // is, so the result shows that the saved race count was read.
    game->SaveSettings().TotalRaceAmount = 1;
    OpponentController& unscored = *GameObject::Create("Field")->AddComponent<OpponentController>();
    unscored.Configure(OpponentControllerSettings{});
    unscored.opponentTemplate = &OpponentField::OpponentTemplate();
    Frames(1);
    EXPECT_TRUE(unscored.IsFtueActive());
    EXPECT_EQ(unscored.OpponentDifficultyLevel(), 2) << "the second race under the first-time rules";
}

}  // namespace
