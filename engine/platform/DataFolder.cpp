// engine/platform/DataFolder.cpp — resolution of the data folder and owner-only creation.
#include "engine/platform/DataFolder.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <system_error>

#include <sys/stat.h>

namespace {

std::filesystem::path UserDataFolder() {
    // An empty XDG_DATA_HOME counts as unset; SDL would take it literally and answer a folder
    // at the root of the file system ("/Splashdown/splashdown"), where nothing can be kept.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (dataHome != nullptr && *dataHome == '\0' && home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local/share/Splashdown/splashdown/";
    }
    const std::unique_ptr<char, decltype(&SDL_free)> path(SDL_GetPrefPath("Splashdown", "splashdown"), &SDL_free);
    if (!path) {
        Log::Error("DataFolder: no per-user data folder: {}", SDL_GetError());
        return {};
    }
    return std::filesystem::path(path.get());
}

}  // namespace

bool DataFolder::Create(const std::filesystem::path& given) {
    // "dir/" names the folder "dir"; without this its parent step would create it with the default mode.
    const std::filesystem::path folder = given.has_filename() ? given : given.parent_path();
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) return true;
    if (!folder.parent_path().empty()) std::filesystem::create_directories(folder.parent_path(), error);
    // Made with its final mode at once, so that it is never readable by others, not even briefly.
    if (::mkdir(folder.c_str(), S_IRWXU) == 0) return true;
    const int mkdirError = errno;
    if (std::filesystem::is_directory(folder, error)) return true;  // made meanwhile by another process
    Log::Error("DataFolder: cannot create {}: {}", folder.string(), std::strerror(mkdirError));
    return false;
}

std::filesystem::path DataFolder::Resolve(std::string_view commandLineFolder) {
    std::filesystem::path folder(commandLineFolder);
    if (folder.empty()) {
        const char* fromEnvironment = std::getenv("SPLASHDOWN_DATA_DIR");
        if (fromEnvironment != nullptr) folder = fromEnvironment;
    }
    if (folder.empty()) folder = UserDataFolder();
    if (folder.empty() || !Create(folder)) return {};
    return folder;
}

std::filesystem::path DataFolder::Cache() {
#ifdef __EMSCRIPTEN__
    return {};  // the page's files live in its memory: a kept copy would only double the sounds' memory
#else
    std::filesystem::path base;
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg != nullptr && xdg[0] == '/') {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        base = std::filesystem::path(home) / ".cache";
    }
    if (base.empty()) return {};
    const std::filesystem::path folder = base / "splashdown";
    return Create(folder) ? folder : std::filesystem::path();
#endif
}
