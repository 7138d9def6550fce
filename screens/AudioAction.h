// screens/AudioAction.h — a settings switch (on a button): music, sound or vibration on or off.
// The button's image and its symbol show the switch's state; a press flips it in the audio
// controller, which hands it to the saved settings.
#pragma once

#include "audio/AudioTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

class Image;
struct Sprite;

class AudioAction : public Component {
public:
    AudioType toggleAudioType = AudioType::Music;
    const Sprite* enabledSprite = nullptr;   // the button's image while on, and while off
    const Sprite* disabledSprite = nullptr;
    Color enabledColor = Color::White();     // the symbol's tint while on, and while off
    Color disabledColor = Color::White();

    // The button's handler. Vibration changes only on a device with haptics; without them
    // the switch stays off.
    void ToggleAudio();
    // The switch's state as the audio controller holds it (off without one).
    bool IsOn() const;
    void ShowState();

protected:
    void Awake() override;
    // Shown afresh whenever the switch comes into view.
    void OnEnable() override { ShowState(); }

private:

    Ref<Image> buttonImage;  // the first image among the object and its children
    Ref<Image> symbolImage;  // the second
};
