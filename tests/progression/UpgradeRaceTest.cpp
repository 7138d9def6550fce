// The stored upgrade levels reach a race on real bodies: the race start hands the speed and
// boost multipliers to the player's body (and a share of them to the opponents'), and the
// points multiplier to scoring.
#include "racers/RaceFixture.h"

#include "progression/ScoreController.h"
#include "progression/UpgradeController.h"
#include "save/SaveController.h"
#include "scenes/wiring/FlowWiring.h"

using UpgradeRaceTest = RaceFixture;

TEST_F(UpgradeRaceTest, TheRaceStartGivesThePlayerTheStoredSpeedAndBoostLevels) {
    SaveController::SetUpgradeLevel(UpgradeController::SpeedUpgradeIndex, 11);
    SaveController::SetUpgradeLevel(UpgradeController::BoostUpgradeIndex, 26);
    SaveController::SetUpgradeLevel(UpgradeController::PointsUpgradeIndex, 3);
    GameObject::Create("UpgradeController")->AddComponent<UpgradeController>();
    auto* score = GameObject::Create("ScoreController")->AddComponent<ScoreController>();
    LoadStraightTrack();
    PhysicsCharacter& player = AddRacer("Player", 50);
    PhysicsCharacter& opponent = AddRacer("Opponent", 60);
    game->GameSettings().IsFTUE = false;
    game->SaveSettings().TotalTrackLevel = 1;
    WireGameFlow();

    GameFlow::Run(FlowStep::UpgradesInitializeUpgradeValues);
    EXPECT_FLOAT_EQ(player.UpgradeSpeedMultiplier(), 1.1f);
    EXPECT_FLOAT_EQ(player.BoostMultiplier(), 1.5f);
    EXPECT_FLOAT_EQ(opponent.UpgradeSpeedMultiplier(), 1) << "three quarters of 1.1 is below 1";
    EXPECT_FLOAT_EQ(opponent.BoostMultiplier(), 0.75f * 1.5f);
    EXPECT_FLOAT_EQ(score->PointsMultiplier(), 1.1f);
}
