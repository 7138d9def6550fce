// engine/audio/Audio.h — opens and closes the game's audio: one mixer on one device for the run.
#pragma once

class AudioDevice;
class AudioMixer;

class Audio {
public:
    // Main-loop set-up. `realDevice` asks for the sound card (the windowed backend); when it
    // cannot be opened one warning is logged and the null device takes its place. Headless
    // runs pass false. Returns true when a sound card plays. Opening again reopens.
    static bool Open(bool realDevice);
    static void Close();
    static bool IsOpen();
    // Open on a sound card: false headless, and when the card could not be opened.
    static bool IsAudible();

    // Once per frame on the main thread with the real (unscaled) frame time in seconds: moves
    // the null device's playback on and lets the mixer release clips that have finished.
    static void Update(float realDeltaSeconds);

    static AudioMixer* Mixer();    // null while closed
    static AudioDevice* Device();  // null while closed
};
