// race/MovementData.h — what a racer's physics body hands its path movement once per physics
// step: how far down the slide it is, where across, which way it faces and how it leans.
#pragma once

#include "engine/math/Vector2.h"

struct MovementData {
    float distanceCovered = 0;    // plane units down the slide from the path's start
    float rawHorizontal = 0;      // 0 on the centre line, -1 / +1 at the edges, beyond when pushed over
    Vector2 nextFaceDirection{0, 1};  // the body's unit up: x across the plane, y along it
    float jumpYOffset = 0;        // world units above the surface along its normal (0 on the water)
    float offsetRotation = 0;     // nose-up pitch of the tube, degrees
    float horizontalDelta = 0;    // sideways speed in the sense of rawHorizontal, plane units per second
    bool onRamp = false;
    float torque = 0.5f;          // horizontal animation blend, 0.5 straight ahead
    float totalSpeedBoost = 1;    // 1 plus the active speed boosts
    float verticalBlend = 0.5f;   // vertical animation blend, 0.5 neutral

    MovementData() = default;
    MovementData(float distanceCovered, float rawHorizontal, Vector2 nextFaceDirection, float jumpYOffset,
                 float offsetRotation, float horizontalDelta, bool onRamp, float torque, float totalSpeedBoost,
                 float verticalBlend)
        : distanceCovered(distanceCovered),
          rawHorizontal(rawHorizontal),
          nextFaceDirection(nextFaceDirection),
          jumpYOffset(jumpYOffset),
          offsetRotation(offsetRotation),
          horizontalDelta(horizontalDelta),
          onRamp(onRamp),
          torque(torque),
          totalSpeedBoost(totalSpeedBoost),
          verticalBlend(verticalBlend) {}
};
