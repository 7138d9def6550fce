// engine/platform/DataFolder.h — where the player's progress is kept: a folder readable by its owner only.
#pragma once

#include <filesystem>
#include <string_view>

class DataFolder {
public:
    // The folder given on the command line (--data-dir; empty when not given), else the environment
    // variable SPLASHDOWN_DATA_DIR, else the user's per-application data folder. The folder is created
    // when missing. An empty path when no folder could be found or created (logged).
    static std::filesystem::path Resolve(std::string_view commandLineFolder);

    // The user's cache folder for the game, for what can be made again (the synthesised sounds):
    // $XDG_CACHE_HOME/splashdown, else ~/.cache/splashdown; created when missing. Empty when there
    // is no home or it cannot be created (logged), and always in the browser build.
    static std::filesystem::path Cache();

    // Creates the folder and its missing parents; the folder itself gets owner-only access (0700) when
    // this call creates it. False when it cannot be created or is not a folder (logged).
    static bool Create(const std::filesystem::path& folder);
};
