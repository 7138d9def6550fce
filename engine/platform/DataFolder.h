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

    // Creates the folder and its missing parents; the folder itself gets owner-only access (0700) when
    // this call creates it. False when it cannot be created or is not a folder (logged).
    static bool Create(const std::filesystem::path& folder);
};
