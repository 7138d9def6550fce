// scenes/look/CharacterLook.h — builds a racer's visible self onto its racer object: the tube (the
// object path movement turns, with the red overlay slot for the back-bump flash), the rider on
// it (body, head, arms, face, chest gear, headgear), the crown and the marker, the animator
// that poses the rider from "HorizontalBlend" (lean), "VerticalBlend" (crouch) and "Speed"
// (paddling), and the Character that dresses it all. Works headless.
//
// Build the look before the racer's Movement is added (or inside the same prefab), so that the
// movement finds the animator and the Character when it wakes.
#pragma once

#include "engine/math/Quaternion.h"

class Animator;
class Character;
class GameObject;

struct CharacterLookOptions {
    bool IsPlayer = false;
    // The rotation path movement applies after every tube orientation; the look undoes it so
    // the rider sits upright on the slide.
    Quaternion TubeRotationOffset = Quaternion::Euler(-90, 0, 0);
};

struct CharacterLook {
    GameObject* Tube = nullptr;  // for the movement's settings (turned and scaled with the rider)
    ::Character* Character = nullptr;
    ::Animator* Animator = nullptr;
    GameObject* Crown = nullptr;   // hidden; shown while the racer leads
    GameObject* Marker = nullptr;  // hidden; player control shows it while the player does not lead

    // Adds the look under `racer` and the Character on it. The racer is undressed until a skin
    // is applied (the roster does it when the racer registers).
    static CharacterLook Build(GameObject& racer, const CharacterLookOptions& options = {});
};
