// engine/audio/SoundLibraryLog.h — the sound library's own complaints (ALSA prints a line for
// every step of a failed device search, nine without a sound card) go to the game's log at
// information level instead of straight to the terminal, so a player sees the game's one warning.
#pragma once

namespace SoundLibraryLog {
// Installs the handler; safe to call more than once. Lines raised on the audio thread are
// dropped: the log is written on the main thread only.
void Capture();
}  // namespace SoundLibraryLog
