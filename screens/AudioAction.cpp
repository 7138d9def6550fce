// screens/AudioAction.cpp — flipping a switch and showing its state.
#include "screens/AudioAction.h"

#include "audio/AudioController.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "flow/GameController.h"

void AudioAction::Awake() {
    const std::vector<Image*> images = GetGameObject().GetComponentsInChildren<Image>(true);
    if (!images.empty()) buttonImage = images[0];
    if (images.size() > 1) symbolImage = images[1];
}

bool AudioAction::IsOn() const {
    const AudioController* audio = AudioController::Instance();
    if (!audio) return false;
    switch (toggleAudioType) {
        case AudioType::Music: return audio->IsMusicEnabled();
        case AudioType::Sound: return audio->IsSoundEnabled();
        case AudioType::Vibration: return audio->IsVibrationSupported() && audio->IsVibrationEnabled();
    }
    return false;
}

void AudioAction::ToggleAudio() {
    if (AudioController* audio = AudioController::Instance()) {
        switch (toggleAudioType) {
            case AudioType::Music: audio->MuteMusic(audio->IsMusicEnabled()); break;
            case AudioType::Sound: audio->MuteSound(audio->IsSoundEnabled()); break;
            case AudioType::Vibration: audio->ToggleMuteVibration(); break;
        }
    }
    // A switch is a choice the player expects kept even if the game is closed with the
    // popup still open, so it is written now rather than when the popup hides.
    if (GameController* game = GameController::Instance()) game->SaveCurrentSettings();
    ShowState();
}

void AudioAction::ShowState() {
    const bool on = IsOn();
    if (buttonImage) buttonImage->SetSprite(on ? enabledSprite : disabledSprite);
    if (symbolImage) symbolImage->SetColor(on ? enabledColor : disabledColor);
}
