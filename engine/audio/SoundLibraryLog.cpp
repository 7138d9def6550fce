// engine/audio/SoundLibraryLog.cpp — ALSA's error handler, where the desktop build has ALSA.
#include "engine/audio/SoundLibraryLog.h"

#include "engine/core/Log.h"

#if defined(SPLASHDOWN_HAS_ALSA)
#include <alsa/asoundlib.h>

#include <cstdarg>
#include <cstdio>
#include <thread>

namespace {

// Sends ALSA's error lines to the game's log, dropping those raised on any thread but the one that
// last called Capture. Builds without ALSA get an empty Capture.
std::thread::id mainThread;

void Handler(const char* file, int line, const char* function, int, const char* format, ...) {
    if (std::this_thread::get_id() != mainThread) return;
    char text[512];
    va_list arguments;
    va_start(arguments, format);
    // Bounded by the buffer: longer messages are cut to 511 characters.
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    Log::Info("ALSA: {} ({}:{} {})", text, file ? file : "?", line, function ? function : "?");
}

}  // namespace

void SoundLibraryLog::Capture() {
    // Set before the handler is installed, since the handler compares against it.
    mainThread = std::this_thread::get_id();
    snd_lib_error_set_handler(&Handler);
}

#else

void SoundLibraryLog::Capture() {}

#endif
