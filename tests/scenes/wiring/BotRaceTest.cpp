// Whole races in the game's own main scene, headless, with the bot at the controls and the
// default opponent field: the bot presses the race button through the pointer and steers
// through its finger down the slide, the player's finish leads to the results, every racer
// glides into the pool, and the finishing order is whole and replays with its seed. The shipped
// camera frames the player near the bottom centre with the slide running up the screen.
#include "audio/AudioController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "flow/GameController.h"
#include "race/CameraController.h"
#include "race/Movement.h"
#include "race/Slide.h"
#include "race/Track.h"
#include "race/TrackController.h"
#include "publishing/Update1_easyDifficulty.h"
#include "racers/Bot.h"
#include "racers/CharacterController.h"
#include "racers/Opponent.h"
#include "racers/OpponentController.h"
#include "racers/PhysicsCharacter.h"
#include "racers/PlayerController.h"
#include "support/BotRaces.h"
#include "support/PublishingTest.h"

#include <algorithm>
#include <numeric>
#include <set>
#include <string>

namespace {

class BotRace : public PublishingTest {
protected:
    void SetUp() override {
        PublishingTest::SetUp();
        ASSERT_TRUE(BotRaces::Install());
        points = PhysicsCharacter::PointRaised().Add([this](PointType type) { raised.push_back(type); });
    }
    void TearDown() override {
        PhysicsCharacter::PointRaised().Remove(points);
        BotRaces::Uninstall();
        PublishingTest::TearDown();
    }

    static bool In(GameState state) { return BotRaces::In(state); }

    // Loads the main scene at this track level and waits for the start screen.
    static void LoadAtLevel(int level) { ASSERT_TRUE(BotRaces::LoadAtLevel(level)); }

    // One race of a new player from the start screen to every racer in the pool.
    static BotRaces::Outcome RaceToThePool(uint64_t seed) { return BotRaces::Race(seed, 1, 0, true); }

    int Count(PointType type) const { return static_cast<int>(std::count(raised.begin(), raised.end(), type)); }

    EventSubscription points;
    std::vector<PointType> raised;
};

TEST_F(BotRace, TheBotPressesRaceRidesToTheFinishAndTheResultsFollow) {
    // Seeded, so that the race does not depend on the draws earlier tests left behind (where the
    // field crowds a ramp differs from race to race).
    Random::InitState(3);
    LoadAtLevel(1);
    Object::FindFirstObjectByType<Bot>()->settings.pickupChance = 1;  // it goes for every pickup
    ASSERT_TRUE(FramesUntil([] { return In(GameState::Race); }, 600)) << "the bot presses the race button";
    PlayerController& player = *PlayerController::Instance();
    const Movement& movement = *player.Movement();
    const Track& track = *TrackController::Instance()->Track();
    int frames = 0;
    int overEdge = 0;
    ASSERT_TRUE(FramesUntil([&] {
        ++frames;
        if (std::abs(movement.RawHorizontal()) > 1) ++overEdge;
        return player.IsFinishLineReached();
    }, 60 * 90));
    const float seconds = frames / 60.0f;
    EXPECT_GE(seconds, 25);
    EXPECT_LE(seconds, 70);
    EXPECT_TRUE(player.IsPlayerOnTrack());
    EXPECT_LT(overEdge, frames / 50) << "the bot keeps off the edges";
    EXPECT_GE(Count(PointType::SpeedBooster), static_cast<int>(track.Slide()->SpeedBoosters().size()) - 1)
        << "it lines up on the boosters";
    EXPECT_GE(Count(PointType::WaterRamp), static_cast<int>(track.Slide()->Ramps().size()) - 1) << "and the ramps";

    ASSERT_TRUE(FramesUntil([] { return In(GameState::Score); }, 60)) << "the results follow the finish";
    const CharacterController& roster = *CharacterController::Instance();
    ASSERT_FALSE(roster.MovementsInSavedOrder().empty()) << "the finishing order was saved";
    const auto& order = roster.MovementsInSavedOrder();
    EXPECT_NE(std::find_if(order.begin(), order.end(), [&](const Ref<Movement>& m) { return m.Get() == &movement; }), order.end());
}

TEST_F(BotRace, WithTheFieldEveryoneReachesThePoolInAWholeOrderThatItsSeedReplays) {
    const BotRaces::Outcome first = RaceToThePool(7);
    ASSERT_GE(first.racers, 8) << "the player and the default field of seven";
    EXPECT_TRUE(first.isEveryoneInPool);
    std::vector<int> sorted = first.order;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> everyone(static_cast<size_t>(first.racers));
    std::iota(everyone.begin(), everyone.end(), 0);
    EXPECT_EQ(sorted, everyone) << "every racer once";
    const auto player = std::find(first.order.begin(), first.order.end(), 0);
    EXPECT_EQ(static_cast<int>(player - first.order.begin()) + 1, first.placeAtFinish)
        << "the saved order gives the player the place scoring reads at the finish";

    const BotRaces::Outcome again = RaceToThePool(7);
    EXPECT_EQ(again.order, first.order);
}

// A finger dragged to the right takes the racer to the right of the picture, and to the left
// the other way: the steering plane and the camera agree.
// A race is heard from its start horn to the finish whistle, with the pickups between: the
// sound source keeps its latest plays, which are read after every frame.
TEST_F(BotRace, ARaceSoundsItsStartAPickupAndItsFinish) {
    std::set<std::string> heard;
    const auto listen = [&heard] {
        const AudioController* audio = AudioController::Instance();
        if (!audio) return;
        for (const AudioSource::PlayRecord& played : audio->SoundSource().Played()) {
            heard.insert(played.Clip.substr(0, played.Clip.find('_')));  // clips are named Type_variant
        }
    };
    const BotRaces::Outcome outcome = BotRaces::Race(3, 1, 0, false, listen);
    ASSERT_TRUE(outcome.isFinished);
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        listen();
    }
    EXPECT_TRUE(heard.count("RaceStart")) << "the start horn";
    EXPECT_TRUE(heard.count("SpeedBooster") || heard.count("WaterRamp")) << "a booster or a ramp";
    EXPECT_TRUE(heard.count("RaceFinish")) << "the finish whistle";
}

TEST_F(BotRace, TheRacerGoesWhereTheFingerDrags) {
    LoadAtLevel(1);
    Bot& bot = *Object::FindFirstObjectByType<Bot>();
    ASSERT_TRUE(FramesUntil([] { return In(GameState::Race); }, 600));
    bot.isSteering = false;
    const PlayerController& player = *PlayerController::Instance();
    const Camera& camera = *CameraController::Instance()->Camera();
    const Slide& slide = *TrackController::Instance()->Track()->Slide();
    ASSERT_TRUE(FramesUntil([&] { return player.IsPlayerOnTrack(); }, 60 * 20));
    // Where the racer is in the picture, from the slide's centre line at its node.
    const auto offset = [&] {
        const Movement& m = *player.Movement();
        const Vector3 centre = slide.GetTransform().TransformPoint((*slide.Nodes())[static_cast<size_t>(m.CurrentNodeIndex())].Position());
        return camera.WorldToViewportPoint(m.WorldPosition()).x - camera.WorldToViewportPoint(centre).x;
    };
    const float w = static_cast<float>(Screen::Width());
    const float h = static_cast<float>(Screen::Height());
    for (const float direction : {1.0f, -1.0f}) {
        const float before = offset();
        InputFeed::TouchDown(1, {w / 2, h / 3});
        for (int i = 1; i <= 20; ++i) {
            InputFeed::TouchMove(1, {w / 2 + direction * w * 0.015f * static_cast<float>(i), h / 3});
            Frames(1);
        }
        InputFeed::TouchUp(1, {w / 2, h / 3});
        Frames(10);
        EXPECT_GT((offset() - before) * direction, 0.05f) << (direction > 0 ? "a drag to the right" : "a drag to the left");
    }
}

// The chase camera as shipped, through whole seeded races on the slide proper: the player's tube
// low on the screen and near the middle on average (it rides to either side for the pickups, so
// one race alone may lean well to a side), never out of the picture, with the slide ahead running
// up the screen above it and the horizon high.
TEST_F(BotRace, TheChaseCameraKeepsThePlayerLowInTheMiddleWithTheSlideAbove) {
    int samples = 0, inView = 0, ahead = 0;
    float sumX = 0, sumY = 0, sumHorizon = 0;
    auto sample = [&] {
        const PlayerController& player = *PlayerController::Instance();
        if (!player.IsPlayerOnTrack()) return;
        const Movement& movement = *player.Movement();
        const Camera& camera = *CameraController::Instance()->Camera();
        const Slide& slide = *TrackController::Instance()->Track()->Slide();
        const auto& nodes = *slide.Nodes();
        ++samples;
        const Vector3 p = camera.WorldToViewportPoint(movement.WorldPosition());
        sumX += p.x;
        sumY += p.y;
        if (p.z > 0 && p.x > 0.05f && p.x < 0.95f && p.y > 0.02f && p.y < 0.5f) ++inView;
        const size_t next = std::min(nodes.size() - 1, static_cast<size_t>(movement.CurrentNodeIndex() + 15));
        const Vector3 a = camera.WorldToViewportPoint(slide.GetTransform().TransformPoint(nodes[next].Position()));
        if (a.z > 0 && a.y > p.y && a.y < 0.95f) ++ahead;
        Vector3 level = camera.GetTransform().Forward();
        level.y = 0;
        sumHorizon += camera.WorldToViewportPoint(camera.GetTransform().Position() + level.Normalized() * 5000).y;
    };
    for (uint64_t seed = 1; seed <= 4; ++seed) ASSERT_TRUE(BotRaces::Race(seed, 1, 0, false, sample).isFinished) << seed;
    ASSERT_GT(samples, 4 * 600);
    EXPECT_NEAR(sumX / samples, 0.5f, 0.15f);
    EXPECT_GT(sumY / samples, 0.12f);
    EXPECT_LT(sumY / samples, 0.35f);
    EXPECT_GT(inView, samples * 95 / 100) << "the player stays in the picture";
    EXPECT_GT(ahead, samples * 9 / 10) << "the slide ahead above the player";
    EXPECT_GT(sumHorizon / samples, 0.65f) << "the sky above the slide at the top";
    EXPECT_LT(sumHorizon / samples, 0.9f);
}

// The A/B test's improved opponents steer by the error from where they are and take their line
// back after bumps: a defensive opponent just ahead of the player holds the player's lane for a
// clearly larger share of that time than the opponents that steer by the change of their line.
TEST_F(BotRace, ImprovedDefensiveOpponentsHoldThePlayersLaneJustAheadOfIt) {
    auto* test = GameObject::Create("ABTest")->AddComponent<Update1_easyDifficulty>();
    auto inLaneShare = [&](bool isImproved) {
        test->AIImproved = isImproved;
        long justAhead = 0, inLane = 0;
        for (uint64_t seed = 1; seed <= 4; ++seed) {
            const BotRaces::Outcome outcome = BotRaces::Race(seed, 3, 10, false, [&] {
                const Movement& player = *PlayerController::Instance()->Movement();
                for (const Ref<Opponent>& o : OpponentController::Instance()->Opponents()) {
                    if (!o || o->OpponentType() != OpponentType::Defensive) continue;
                    EXPECT_EQ(o->IsAIImproved(), isImproved);
                    const int ahead = o->Movement()->CurrentNodeIndex() - player.CurrentNodeIndex();
                    if (ahead <= 0 || ahead > 5) continue;
                    ++justAhead;
                    inLane += std::abs(o->Movement()->Horizontal() - player.Horizontal()) < 0.25f;
                }
            });
            EXPECT_TRUE(outcome.isFinished) << seed;
        }
        EXPECT_GT(justAhead, 600) << "the defensive opponents come just ahead of the player";
        return static_cast<double>(inLane) / static_cast<double>(std::max(justAhead, 1L));
    };
    const double before = inLaneShare(false);
    const double improved = inLaneShare(true);
    EXPECT_GT(improved, 2 * before) << before << " then " << improved;
    EXPECT_GT(improved, 0.3);
}

}  // namespace
