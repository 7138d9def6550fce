// scenes/wiring/OpponentField.h — the opponent template (a racer tagged "Opponent" with its driver, its
// crown and its label) and the main scene's opponent controller configured from
// content/settings/opponent_controller.json.
#pragma once

class GameObject;
class OpponentController;
class Prefab;

class OpponentField {
public:
    // The racer every opponent is cloned from. The label shows the place and type tag when the
    // game shows opponent types, else the nickname; without the main screens there is no label.
    static const Prefab& OpponentTemplate();
    // Adds the controller with the loaded tuning and the template; null (after logging one line
    // naming the file and the field) when the tuning cannot be read.
    static OpponentController* AddOpponentController(GameObject& object);
    // Reads the tuning for the run; false (after logging that one line) when it cannot be read.
    static bool LoadContent();
};
