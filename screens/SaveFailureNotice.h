// screens/SaveFailureNotice.h — tells the player that progress cannot be saved: its panel shows
// while the store keeps writes it could not put in the file (a full disk) and hides once they
// are in. The game plays on meanwhile; the store keeps trying.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

#include <string>

class SaveFailureNotice : public Component {
public:
    Ref<GameObject> panel;  // shown and hidden as a whole (set by the scene)
    Ref<Text> label;        // takes the text of textKey each time the panel shows
    std::string textKey = "SaveFailedNotice";

protected:
    void Update() override;
};
