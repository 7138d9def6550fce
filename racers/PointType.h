// racers/PointType.h — the race moments that earn points, raised by the player's racer
// body and priced by scoring's points table.
#pragma once

enum class PointType { WaterRamp = 0, SpeedBooster = 1, PassOpponent = 2, BackBump = 3, JumpOverOpponent = 4 };
