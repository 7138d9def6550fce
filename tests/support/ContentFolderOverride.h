// tests/support/ContentFolderOverride.h — points the content folder somewhere else for as long as
// it lives, then puts back what was there (set or not), so later tests read the shipped content.
#pragma once

#include <cstdlib>
#include <optional>
#include <filesystem>

class ContentFolderOverride {
public:
    // Without a folder the variable is removed: the folder beside the executable counts.
    explicit ContentFolderOverride(const std::optional<std::filesystem::path>& folder) {
        if (const char* previous = std::getenv(Variable)) saved = previous;
        Set(folder);
    }
    ~ContentFolderOverride() { Set(saved); }
    ContentFolderOverride(const ContentFolderOverride&) = delete;
    ContentFolderOverride& operator=(const ContentFolderOverride&) = delete;

    static void Set(const std::optional<std::filesystem::path>& folder) {
        if (folder) {
            setenv(Variable, folder->string().c_str(), 1);
        } else {
            unsetenv(Variable);
        }
    }

private:
    static constexpr const char* Variable = "SPLASHDOWN_CONTENT_DIR";
    std::optional<std::filesystem::path> saved;
};
