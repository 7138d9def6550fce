// devtools/FreeCamera.h — flies a camera by hand, away from the race camera's follow: I and K
// forward and back, J and L to the sides, U and O down and up, the right mouse button dragged
// to look around, Shift four times as fast. Keys the race leaves free (A, D and the arrows
// still steer the player).
#pragma once

#include "engine/math/Vector2.h"

class Transform;

class FreeCamera {
public:
    static constexpr float Speed = 12;        // world units per second
    static constexpr float LookRate = 0.25f;  // degrees per pixel of drag

    // Takes the camera's current place and heading as the start of the flight.
    void TakeOver(const Transform& eye);
    // One frame of flight over `seconds` of real time.
    void Fly(Transform& eye, float seconds);

private:
    float yaw = 0;    // degrees about the world's up
    float pitch = 0;  // degrees, positive looking down
    Vector2 lastPointer;
    bool isDragging = false;
};
