// engine/platform/UrlOpener.cpp — address checks and the opener launched with posix_spawnp; in
// the browser, a new tab.
#include "engine/platform/UrlOpener.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

// Only text is folded, and only A to Z, so prefix must be given in lower case. The size check
// comes first because std::equal reads prefix.size() characters from text.
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return a == (b >= 'A' && b <= 'Z' ? static_cast<char>(b - 'A' + 'a') : b);
           });
}

}  // namespace

bool UrlOpener::IsAllowed(std::string_view url) {
    std::string_view rest;
    if (StartsWithIgnoringCase(url, "https://")) {
        rest = url.substr(8);
    } else if (StartsWithIgnoringCase(url, "http://")) {
        rest = url.substr(7);
    } else {
        return false;
    }
    const bool hasHost = !rest.empty() && rest.front() != '/' && rest.front() != '?' && rest.front() != '#';
    return hasHost && std::none_of(url.begin(), url.end(), [](char c) {
               // Where char is signed, UTF-8 bytes from 0x80 up would be negative and count as
               // control characters without this cast.
               const auto byte = static_cast<unsigned char>(c);
               return byte <= 0x20 || byte == 0x7F;
           });
}

#ifdef __EMSCRIPTEN__

// A new tab that cannot reach back into the game's page. Browsers allow one shortly after a tap or
// a click, which is when the game opens an address.
EM_JS(void, OpenTab, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener,noreferrer"); });

bool UrlOpener::Open(std::string_view url) {
    if (!IsAllowed(url)) {
        Log::Warning("UrlOpener: refused to open \"{}\": only http and https addresses are opened", url);
        return false;
    }
    // The copy supplies the terminating null that UTF8ToString looks for; a string_view need not
    // have one.
    OpenTab(std::string(url).c_str());
    return true;
}

void UrlOpener::SetProgram(std::string) {}

void UrlOpener::WaitForLaunched() {}

#else

namespace {

// One started opener, kept until its exit is collected so that a failure can still be logged with
// its program and address.
struct Launch {
    pid_t pid;
    std::string program;
    std::string url;
};

struct OpenerState {
    std::string program = "xdg-open";
    std::vector<Launch> launched;
};

// Built on first use and shared by Open, SetProgram and Collect, with no locking.
OpenerState& State() {
    static OpenerState state;
    return state;
}

void Report(const Launch& launch, int status) {
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return;
    // A signal is shown as a negative number to tell it from an exit status: exit 3 logs 3, death
    // by signal 9 logs -9.
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    Log::Error("UrlOpener: {} could not open {} (status {})", launch.program, launch.url, code);
}

// Collects exited openers, or waits for all of them.
void Collect(int options) {
    auto& launched = State().launched;
    std::erase_if(launched, [options](const Launch& launch) {
        int status = 0;
        pid_t done = 0;
        do {
            done = waitpid(launch.pid, &status, options);
        } while (done < 0 && errno == EINTR);
        // Zero comes back only with WNOHANG and means the opener is still running, so its entry
        // stays. An error other than EINTR drops the entry without a report, as there is no status
        // to read.
        if (done == 0) return false;
        if (done == launch.pid) Report(launch, status);
        return true;
    });
}

}  // namespace

bool UrlOpener::Open(std::string_view url) {
    // Reaps openers that have exited since the last call without waiting for the rest, so they do
    // not pile up as zombies.
    Collect(WNOHANG);
    if (!IsAllowed(url)) {
        Log::Warning("UrlOpener: refused to open \"{}\": only http and https addresses are opened", url);
        return false;
    }
    OpenerState& state = State();
    // The argument array needs writable, null-terminated strings, so both are copied; the copies
    // move into the launch record once the spawn has used them.
    std::string program = state.program;
    std::string address(url);
    char* arguments[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    // The error number is returned directly, not left in errno. Success means only that the opener
    // started; its own failure shows up when it is collected.
    const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, arguments, environ);
    if (error != 0) {
        Log::Error("UrlOpener: could not start {} for {}: {}", program, address, std::strerror(error));
        return false;
    }
    state.launched.push_back({pid, std::move(program), std::move(address)});
    return true;
}

void UrlOpener::SetProgram(std::string program) { State().program = std::move(program); }

// Without WNOHANG each waitpid blocks, so this returns with the list empty.
void UrlOpener::WaitForLaunched() { Collect(0); }

#endif
