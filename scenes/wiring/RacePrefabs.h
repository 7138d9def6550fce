// scenes/wiring/RacePrefabs.h — the templates the race is made of: the racer (its 3D object with path
// movement, the sphere that touches boosters, and its look), the racer body on the physics
// plane, and a water ramp's trigger area; and the physics controller that pools the latter two.
// Built from the loaded content (GameContent).
#pragma once

class GameObject;
class PhysicsController;
class Prefab;

class RacePrefabs {
public:
    // A racer for the player or an opponent, on layer Racer, in the character look (undressed
    // until the roster registers it); the caller tags it "Player" or "Opponent" and marks the
    // player's Character. Its origin is the tube's underside, on the water.
    static const Prefab& Racer();
    // A PhysicsCharacter with its rigid body and circle on layer Racer, disabled until a race
    // enables it.
    static const Prefab& RacerBody();
    // A RampPhysicsCollider with its box trigger tagged "WaterRamp".
    static const Prefab& RampArea();
    // Adds the physics controller with both templates to the object.
    static PhysicsController& AddPhysicsController(GameObject& object);
};
