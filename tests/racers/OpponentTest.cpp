// An opponent's driving: the decision table at its node boundaries (3, 10 and 12 nodes from the
// player), boosters and ramps ahead, the near-end limit, the speed bounds, the label and name
// set at spawn, the per-frame easing into the racer body, and the two routines.
#include "OpponentFixture.h"

#include "engine/core/Log.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "publishing/Update1_easyDifficulty.h"
#include "screens/OpponentPositionView.h"

#include <fmt/format.h>

namespace {

// Far enough from node 0 that an opponent 30 nodes behind the player is still on the slide.
constexpr int P = 300;          // the player's node
constexpr float H = 0.4f;       // the player's horizontal position

// The tests place racers by hand and call Decide() themselves where one decision matters. Where
// timing matters they run frames instead, at 60 a second, so the routine's 1.5 s wait is 90
// frames.
class OpponentTest : public OpponentFixture {
protected:
    // The field on a slide whose only booster and ramp lie far below the player.
    void StartAwayFromElements() {
        // The reaction range is 20 nodes, so from around node 300 neither element at 1500 or 1600
        // is in reach, and a decision rests on the gap to the player alone.
        StartField(TrackFixture().Nodes(2000).Boosters({{1500, 0.7f}}).Ramps({{1600, -0.7f}}));
        Place(PlayerMovement(), P, H);
    }

    // Drives the wanted speed to its top with catch-up (every type speeds up far behind).
    static void PushToCatchSpeed(Opponent& o) {
        // Thirty nodes behind lies past the disruptor's far boundary at 12, so one spot serves the
        // three types. Twelve decisions are enough to climb to the cap, which the caller asserts
        // before relying on it.
        Place(*o.Movement(), P - 30);
        for (int i = 0; i < 12; ++i) o.Decide();
    }

    float CatchSpeed(OpponentType type) const {
        switch (type) {
            case OpponentType::Rusher: return field->RusherCatchSpeedMax();
            case OpponentType::Defensive: return field->DefensiveCatchSpeedMax();
            case OpponentType::Disruptor: return field->DisruptorCatchSpeedMax();
        }
        return 0;
    }
};

// Results as seen from a start at the very top, SpeedMax() plus the catch speed: Faster stays
// there, Up is cut back to SpeedMax(), and Down drops one elasticity step. From a lower start
// Faster and Up would both just rise and could not be told apart.
enum class Speed { Faster, Up, Down };
enum class Interval { Quick, Normal };
enum class Line { Random, PlayerLane, OppositeLane };

struct Case {
    OpponentType type;
    int ahead;  // opponent's node minus the player's
    Speed speed;
    Interval interval;
    Line line;
};

std::string Describe(const Case& c) { return fmt::format("{} {:+} nodes from the player", ToString(c.type), c.ahead); }

TEST_F(OpponentTest, EachTypeDecidesByItsNodeAgainstThePlayersAtTheTableBoundaries) {
    StartAwayFromElements();
    const OpponentBehaviourSettings tuning;
    const float e = tuning.speedElasticityRate;
    // Rows sit on either side of a boundary: the rusher changes between 9 and 10, the defensive
    // between 2 and 3, and the disruptor between -13 and -12 and between 3 and 4. Each type also
    // has the step from -1 to 0, where trailing ends.
    const Case cases[] = {
        {OpponentType::Rusher, -1, Speed::Faster, Interval::Normal, Line::Random},
        {OpponentType::Rusher, 0, Speed::Up, Interval::Normal, Line::Random},
        {OpponentType::Rusher, 9, Speed::Up, Interval::Normal, Line::Random},
        {OpponentType::Rusher, 10, Speed::Down, Interval::Normal, Line::Random},
        {OpponentType::Defensive, -1, Speed::Faster, Interval::Quick, Line::OppositeLane},
        {OpponentType::Defensive, 0, Speed::Up, Interval::Normal, Line::PlayerLane},
        {OpponentType::Defensive, 2, Speed::Up, Interval::Normal, Line::PlayerLane},
        {OpponentType::Defensive, 3, Speed::Down, Interval::Quick, Line::PlayerLane},
        {OpponentType::Disruptor, -13, Speed::Faster, Interval::Normal, Line::OppositeLane},
        {OpponentType::Disruptor, -12, Speed::Faster, Interval::Quick, Line::PlayerLane},
        {OpponentType::Disruptor, -1, Speed::Faster, Interval::Quick, Line::PlayerLane},
        {OpponentType::Disruptor, 0, Speed::Down, Interval::Quick, Line::PlayerLane},
        {OpponentType::Disruptor, 3, Speed::Down, Interval::Quick, Line::PlayerLane},
        {OpponentType::Disruptor, 4, Speed::Down, Interval::Normal, Line::OppositeLane},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Describe(c));
        Opponent& o = OfType(c.type);
        PushToCatchSpeed(o);
        const float top = o.SpeedMax() + CatchSpeed(c.type);
        // Fatal if it fails: the three speed outcomes are only distinct when measured from this
        // exact value.
        ASSERT_FLOAT_EQ(o.TargetSpeed(), top);
        Place(*o.Movement(), P + c.ahead);
        o.Decide();
        switch (c.speed) {
            case Speed::Faster: EXPECT_FLOAT_EQ(o.TargetSpeed(), top) << "catching up beyond the top"; break;
            case Speed::Up: EXPECT_FLOAT_EQ(o.TargetSpeed(), o.SpeedMax()) << "up, within the top"; break;
            case Speed::Down: EXPECT_FLOAT_EQ(o.TargetSpeed(), top - e) << "easing off"; break;
        }
        if (c.interval == Interval::Quick) {
            EXPECT_GE(o.MovementSwitch(), 0.5f * tuning.defaultMovementSwitchMin);
            EXPECT_LE(o.MovementSwitch(), tuning.defaultMovementSwitchMax / 3);
        } else {
            EXPECT_GE(o.MovementSwitch(), tuning.defaultMovementSwitchMin);
            EXPECT_LE(o.MovementSwitch(), tuning.defaultMovementSwitchMax);
        }
        switch (c.line) {
            case Line::PlayerLane: EXPECT_FLOAT_EQ(o.TargetHorizontal(), H); break;
            case Line::OppositeLane: EXPECT_FLOAT_EQ(o.TargetHorizontal(), -H); break;
            // Only the band is checked here; that the line really spreads over it is left to the
            // wandering test that follows.
            case Line::Random:
                EXPECT_GE(o.TargetHorizontal(), -1);
                EXPECT_LE(o.TargetHorizontal(), 1);
                break;
        }
    }
}

TEST_F(OpponentTest, ARusherWandersAcrossTheWholeSlideWithoutAnElementAhead) {
    StartAwayFromElements();
    Opponent& rusher = OfType(OpponentType::Rusher);
    Place(*rusher.Movement(), P + 1);
    float lowest = 1, highest = -1;
    // If the draws are even over -1 to 1, one lands below -0.9 with a chance of 1 in 20, so
    // missing that end in 200 draws has a chance of about 0.95^200, or 0.004 %.
    for (int i = 0; i < 200; ++i) {
        rusher.Decide();
        lowest = std::min(lowest, rusher.TargetHorizontal());
        highest = std::max(highest, rusher.TargetHorizontal());
    }
    EXPECT_LT(lowest, -0.9f);
    EXPECT_GT(highest, 0.9f);
}

TEST_F(OpponentTest, BoostersThenRampsInReactionRangeDrawTheLineOrItsMirror) {
    // Opponents sit at node 400; the player is level or far away as each case needs.
    const int o = 400;
    // From node 400 the ramp at 405 is the nearer element and the booster at 410 the farther one,
    // both within 20 nodes, so the order of preference shows. The elements at 1500 and 700 are out
    // of reach and would show up as 0.1 or 0.9 if picked.
    StartField(TrackFixture().Nodes(2000).Boosters({{o + 10, 0.6f}, {1500, 0.1f}}).Ramps({{o + 5, -0.3f}, {o + 300, 0.9f}}));
    const int range = field->TrackElementReactionRange();
    ASSERT_EQ(range, 20);
    struct ElementCase {
        OpponentType type;
        int playerNode;
        float expected;
        const char* why;
    };
    // A player node above 400 puts the opponent behind: 450 is a gap of -50, and 405 a gap of -5,
    // which is inside the disruptor's 12-node zone where the player's lane takes over from the
    // booster.
    const ElementCase cases[] = {
        {OpponentType::Rusher, o + 50, 0.6f, "the booster wins over the ramp"},
        {OpponentType::Rusher, o - 50, 0.6f, "ahead of the player too"},
        {OpponentType::Defensive, o + 50, 0.6f, "behind: toward the booster"},
        {OpponentType::Defensive, o, -0.6f, "level: the booster's mirror"},
        {OpponentType::Disruptor, o + 50, 0.6f, "far behind: toward the booster"},
        {OpponentType::Disruptor, o - 50, -0.6f, "far ahead: the booster's mirror"},
        {OpponentType::Disruptor, o + 5, H, "near the player: its lane, booster or not"},
    };
    for (const ElementCase& c : cases) {
        SCOPED_TRACE(fmt::format("{}: {}", ToString(c.type), c.why));
        Place(PlayerMovement(), c.playerNode, H);
        Opponent& opponent = OfType(c.type);
        Place(*opponent.Movement(), o);
        opponent.Decide();
        EXPECT_FLOAT_EQ(opponent.TargetHorizontal(), c.expected);
    }

    // The reaction range from the field decides what counts as ahead.
    Opponent& rusher = OfType(OpponentType::Rusher);
    Place(PlayerMovement(), o + 50, H);
    // Node 390 has the booster at 410 exactly 20 ahead, so the limit is inclusive. At 389 it is 21
    // ahead and drops out, while the ramp at 405 is 16 ahead and takes over.
    Place(*rusher.Movement(), o + 10 - range);
    rusher.Decide();
    EXPECT_FLOAT_EQ(rusher.TargetHorizontal(), 0.6f) << "a booster exactly the reaction range ahead counts";
    Place(*rusher.Movement(), o + 10 - range - 1);
    rusher.Decide();
    EXPECT_FLOAT_EQ(rusher.TargetHorizontal(), -0.3f) << "one node further back only the ramp is in reach";
}

TEST_F(OpponentTest, NearTheEndTrailingDefensiveOpponentsGainNoCatchSpeedAndSayIt) {
    StartField(TrackFixture().Nodes(2000).Boosters({{10, 0}}).Ramps({{20, 0}}));
    const int limit = field->LimitOpponentSpeedingNearEndDistance();
    ASSERT_EQ(limit, game->gameSettings.LimitOpponentSpeedingDistance);
    ASSERT_GT(limit, 0);
    Place(PlayerMovement(), 1990, H);
    Opponent& defensive = OfType(OpponentType::Defensive);
    Opponent& rusher = OfType(OpponentType::Rusher);

    Place(*defensive.Movement(), 2000 - limit);  // exactly `limit` nodes left: not yet near the end
    Place(*rusher.Movement(), 2000 - limit + 1);
    for (int i = 0; i < 12; ++i) defensive.Decide();
    EXPECT_FLOAT_EQ(defensive.TargetSpeed(), defensive.SpeedMax() + field->DefensiveCatchSpeedMax());

    LogCapture log;
    Place(*defensive.Movement(), 2000 - limit + 1);
    // The opponent enters with catch speed from before, so it must be brought back down to
    // SpeedMax(), not just kept from gaining more.
    for (int i = 0; i < 3; ++i) defensive.Decide();
    EXPECT_FLOAT_EQ(defensive.TargetSpeed(), defensive.SpeedMax()) << "no catch speed near the end";
    EXPECT_EQ(log.Count("Limiting Defensive speeding near end."), 3) << "once a decision";

    for (int i = 0; i < 12; ++i) rusher.Decide();
    EXPECT_FLOAT_EQ(rusher.TargetSpeed(), rusher.SpeedMax() + field->RusherCatchSpeedMax()) << "rushers are not limited";
    // The shorter text would also match a message for another type, so an unchanged 3 shows the
    // rusher logged none.
    EXPECT_EQ(log.Count("Limiting"), 3);
}

TEST_F(OpponentTest, TheWantedSpeedStaysWithinItsBoundsFromTheFirstDecisionOn) {
    StartAwayFromElements();
    Opponent& rusher = OfType(OpponentType::Rusher);
    EXPECT_FLOAT_EQ(rusher.SpeedMin(), 0.75f);
    EXPECT_FLOAT_EQ(rusher.SpeedMax(), 1.1f);
    rusher.Enable();
    EXPECT_FLOAT_EQ(rusher.TargetSpeed(), 0);
    // Twenty ahead is past the rusher's 10, so the step is downward from 0; the lower bound still
    // turns the result into 0.75.
    Place(*rusher.Movement(), P + 20);  // well ahead: down
    rusher.Decide();
    EXPECT_FLOAT_EQ(rusher.TargetSpeed(), rusher.SpeedMin()) << "lifted from 0 to the bottom of the range";
    for (int i = 0; i < 5; ++i) rusher.Decide();
    EXPECT_FLOAT_EQ(rusher.TargetSpeed(), rusher.SpeedMin()) << "down floors at the bottom";
    Place(*rusher.Movement(), P + 5);  // just ahead: up
    // The climb covers 0.35, from 0.75 to 1.1, and the surplus decisions show that a gap of 5
    // grants no catch speed.
    for (int i = 0; i < 20; ++i) rusher.Decide();
    EXPECT_FLOAT_EQ(rusher.TargetSpeed(), rusher.SpeedMax()) << "up caps at the top";
}

TEST_F(OpponentTest, SpawnGivesANicknameToLabelAndLooksAndTheTypeTagOnlyWhenTypesAreShown) {
    StartAwayFromElements();
    Opponent& rusher = OfType(OpponentType::Rusher);
    EXPECT_EQ(rusher.Name(), "") << "no main screens, no label, no name";

    GameObject* labelObject = GameObject::Create("Label");
    OpponentPositionView* label = labelObject->AddComponent<OpponentPositionView>();
    rusher.opponentPositionView = label;
    // Initialize() also changes the type, so the reference named rusher is a defensive opponent
    // from here and later a disruptor.
    rusher.Initialize(OpponentType::Defensive);
    EXPECT_EQ(rusher.OpponentType(), OpponentType::Defensive);
    EXPECT_FALSE(rusher.Name().empty());
    EXPECT_LE(rusher.Name().size(), 12u);
    EXPECT_EQ(label->opponentNickName, rusher.Name());
    EXPECT_EQ(rusher.GetComponent<Character>()->NickName(), rusher.Name()) << "the results read it there";
    EXPECT_EQ(label->opponentTypeIndicator, "") << "types are hidden by the shipped settings";

    game->gameSettings.IsOpponentTypeVisible = true;
    rusher.Initialize(OpponentType::Disruptor);
    EXPECT_EQ(label->opponentTypeIndicator, " (Di)");

    // The label's place is the roster's place by path node.
    Place(PlayerMovement(), 100);
    Place(*rusher.Movement(), 150);
    // The place is a callback, so it is checked for being set before it is called, and it answers
    // for the racers' nodes at the moment of the call: 150 against the player's 100 gives first
    // place.
    ASSERT_TRUE(label->racePosition);
    EXPECT_EQ(label->racePosition(), roster->GetOpponentRacePosition(*rusher.Movement()));
    EXPECT_EQ(label->racePosition(), 1);
    EXPECT_FALSE(label->isNearFinishLine());
}

TEST_F(OpponentTest, EachFrameTheBodyGetsTheEasedSpeedAndSteersTowardTheWantedLine) {
    // A booster at h = 0.8 lies ahead of a rusher that trails the player.
    StartField(TrackFixture().Nodes(2000).Boosters({{80, 0.8f}}).Ramps({{1800, 0}}), 200);
    Opponent& rusher = OfType(OpponentType::Rusher);
    PhysicsCharacter& body = *plane->GetPhysicsCharacter(*rusher.Movement());
    // Node 70 at 2 units a node gives y = -140, as forward is toward negative y. That leaves the
    // booster at node 80 ten nodes ahead, inside the reaction range.
    ASSERT_FLOAT_EQ(Body(body).Position().y, -2 * (55 + 15)) << "first opponent: entrance + 15";
    plane->Enable();
    field->Enable();
    rusher.Decide();
    ASSERT_FLOAT_EQ(rusher.TargetHorizontal(), 0.8f);
    const float wanted = rusher.TargetSpeed();
    Frames(1);
    // The first frame moves each value from 0 by a share Step of the gap: for the line that is 0.8
    // / 60, about 0.013.
    EXPECT_NEAR(rusher.CurrentSpeed(), wanted * Step, 1e-4f) << "one frame of easing at rate 1 per second";
    EXPECT_FLOAT_EQ(body.SpeedMultiplier(), rusher.CurrentSpeed());
    EXPECT_NEAR(rusher.CurrentHorizontal(), 0.8f * Step, 1e-4f);
    Frames(59);  // before the routine's first decision
    // Sixty frames that each close 1/60 of the gap leave (59/60)^60, about 0.36 of it, so near 64
    // % of the wanted speed is reached.
    EXPECT_GT(rusher.CurrentSpeed(), 0.5f * wanted);
    EXPECT_LT(X(body), -0.3f * C) << "steered toward horizontal +0.8 (x < 0)";
}

// Knocked off its line, an opponent that steers by the change of its line stays off it; one of the
// A/B test's improved opponents (read when the race starts) steers back by the error.
TEST_F(OpponentTest, AnImprovedOpponentKnockedOffItsLineSteersBackToIt) {
    StartAwayFromElements();
    auto* test = GameObject::Create("ABTest")->AddComponent<Update1_easyDifficulty>();
    Opponent& defensive = OfType(OpponentType::Defensive);
    PhysicsCharacter& body = *plane->GetPhysicsCharacter(*defensive.Movement());
    for (const bool isImproved : {false, true}) {
        test->AIImproved = isImproved;
        // Each pass is a new race: the flag is read here, so it must be set first, and opponents
        // left racing by the previous pass are stopped.
        field->Initialize();
        plane->Enable();
        field->Enable();
        EXPECT_EQ(defensive.IsAIImproved(), isImproved);
        defensive.Decide();
        const float line = defensive.TargetHorizontal();
        Frames(30);  // on its way to the line
        // The knock shifts it by 1 in the direction of the centre, so it stays within -1 to 1: a
        // line of -0.4 gives 0.6.
        const float knockedTo = line > 0 ? line - 1 : line + 1;
        Body(body).SetPosition({-knockedTo * C, Body(body).Position().y});
        // 30 + 50 frames stay below the 90 of the routine's first decision, so the line under test
        // does not change.
        Frames(50);  // before its next decision
        const float off = std::abs(defensive.Movement()->Horizontal() - line);
        if (isImproved) {
            EXPECT_LT(off, 0.1f) << "back on its line";
        } else {
            EXPECT_GT(off, 0.5f) << "the change of the eased line does not undo a knock";
        }
    }
}

TEST_F(OpponentTest, RacingDecidesAfterTheLongestIntervalFirstAndStopsWhenDisabled) {
    StartAwayFromElements();
    Opponent& rusher = OfType(OpponentType::Rusher);
    EXPECT_FALSE(rusher.IsActive());
    EXPECT_FALSE(rusher.Movement()->Enabled());
    field->Enable();
    EXPECT_TRUE(rusher.IsActive());
    EXPECT_TRUE(rusher.Movement()->Enabled());
    // 85 and then 95 frames lie on either side of 90, the 1.5 s wait.
    Frames(85);
    EXPECT_FLOAT_EQ(rusher.TargetSpeed(), 0) << "the first decision comes 1.5 s after the start";
    Frames(10);
    EXPECT_GE(rusher.TargetSpeed(), rusher.SpeedMin());

    field->Initialize();  // the next race's set-up stops everyone
    EXPECT_FALSE(rusher.IsActive());
    EXPECT_FALSE(rusher.Movement()->Enabled());
    EXPECT_FLOAT_EQ(rusher.TargetSpeed(), 0);
    EXPECT_FLOAT_EQ(rusher.CurrentSpeed(), 0);
    // More than two waits of 1.5 s, long enough for a decision routine still running to show
    // itself.
    Frames(200);
    EXPECT_FLOAT_EQ(rusher.TargetSpeed(), 0) << "no decisions while stopped";
}

TEST_F(OpponentTest, TheCrownShowsWhileTheOpponentLeadsByPathNode) {
    StartAwayFromElements();
    Opponent& disruptor = OfType(OpponentType::Disruptor);
    ASSERT_TRUE(disruptor.crown);
    EXPECT_FALSE(disruptor.crown->ActiveSelf());
    // Placed before Enable(), whose first check reads it at once; the later move then waits for
    // frame 90, between the 80 and 100 frames checked.
    Place(*disruptor.Movement(), P + 10);
    disruptor.Enable();
    EXPECT_TRUE(disruptor.crown->ActiveSelf()) << "the first check comes at once";
    Place(*disruptor.Movement(), P - 10);
    Frames(80);
    EXPECT_TRUE(disruptor.crown->ActiveSelf()) << "the next check after 1.5 s";
    Frames(20);
    EXPECT_FALSE(disruptor.crown->ActiveSelf());
}

}  // namespace
