// engine/platform/DataFolderLock.h — one running game per data folder: an exclusive lock (flock)
// on the file "splashdown.lock" in the folder, held while the object lives and let go by the
// system when the process ends, however it ends. Two copies writing one store from their own
// memory would each overwrite the other's progress.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

class DataFolderLock {
public:
    static constexpr std::string_view FileName = "splashdown.lock";

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Takes the lock without waiting; false, with `error` saying why (another process holds it,
    // or the lock file cannot be made), when it is not taken. Taking it again is allowed.
    bool Acquire(const std::filesystem::path& folder, std::string& error);
    void Release();
    bool IsHeld() const { return fd >= 0; }

private:
    int fd = -1;
};
