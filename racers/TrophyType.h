// racers/TrophyType.h — the task categories whose progress pays trophies; the first ones
// are raised by the player's racer body at the same moments as the points of the same name.
#pragma once

enum class TrophyType {
    WaterRamp = 0,
    SpeedBooster = 1,
    PassOpponent = 2,
    HitOpponent = 3,
    JumpOverOpponent = 4,
    BackBump = 5,
    FirstPlace = 6,
    SecondPlace = 7,
    ThirdPlace = 8,
    PointAmount = 9,
    Upgrade = 10,
};
