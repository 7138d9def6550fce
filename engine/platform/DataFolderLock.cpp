// engine/platform/DataFolderLock.cpp — the lock file and its flock. The browser runs one page per
// storage and has no flock, so there the lock is always taken.
#include "engine/platform/DataFolderLock.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

// Keeps an exclusive flock on a file in the data folder for as long as one descriptor stays open.
// Acquire stores the descriptor in fd only once the lock is taken, so fd >= 0 means held, and
// Release, which the destructor also runs, closes it and resets fd to -1.
DataFolderLock::~DataFolderLock() { Release(); }

bool DataFolderLock::Acquire(const std::filesystem::path& folder, std::string& error) {
    // flock counts two opens of one file as separate holders even within a process, so a lock
    // still held here would refuse the new one.
    Release();
#ifdef __EMSCRIPTEN__
    (void)folder;
    (void)error;
    fd = 0;
    return true;
#else
    const std::filesystem::path file = folder / FileName;
    const int opened = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (opened < 0) {
        error = fmt::format("cannot make the lock file {}: {}", file.string(), std::strerror(errno));
        return false;
    }
    if (::flock(opened, LOCK_EX | LOCK_NB) != 0) {
        // Saved before close, which may overwrite errno.
        const int reason = errno;
        ::close(opened);
        error = reason == EWOULDBLOCK
                    ? fmt::format("another copy of the game is using the data folder {}; only one may run on it at a "
                                  "time",
                                  folder.string())
                    : fmt::format("cannot lock {}: {}", file.string(), std::strerror(reason));
        return false;
    }
    fd = opened;
    return true;
#endif
}

void DataFolderLock::Release() {
#ifndef __EMSCRIPTEN__
    if (fd >= 0) ::close(fd);
#endif
    fd = -1;
}
