// scenes/wiring/PlayerScene.h — the main scene's player side: the player's racer made from the racer
// template, player control for it with its authored values, and the race camera driven by the
// camera controller.
#pragma once

class CameraController;
class GameObject;
class PlayerController;

// The racer "Player" (tagged "Player", its looks marked as the player's, with the iron tube's
// sparks beside its spray) and player control on `object`. Build it after the roster and the
// screens, so that player control finds the roster to register with and the player's label.
PlayerController& AddPlayerController(GameObject& object);
// The camera "Main Camera" (tagged "MainCamera") and its controller on `object`.
CameraController& AddCameraController(GameObject& object);
