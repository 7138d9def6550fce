// engine/platform/Preferences.h — the persistent key-value store: integers, floats and strings under
// text keys, kept in one SQLite file (prefs.sqlite3) in the data folder. Every write is durable when
// its call returns, so a crash, a kill or a power cut loses nothing that was written (in the
// browser: once the frame's copy to the browser's storage is done, see BrowserStorage).
// Main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// A value as the file holds it, whatever the type it was written with: a 64-bit integer, a real,
// a text or bytes (a file written by something else may hold any of them).
using StoredValue = std::variant<std::int64_t, double, std::string, std::vector<std::uint8_t>>;

class Preferences {
public:
    static constexpr std::string_view FileName = "prefs.sqlite3";

    // Opens (creating when missing) the store in the folder; the folder is made owner-only (0700) and
    // the file readable and writable by its owner only (0600). A file that is damaged, not a
    // database or a database of another layout is moved aside as "prefs.sqlite3.corrupt-<local
    // time>" and an empty store takes its place. Another process may use the same folder: it waits
    // for the other's writes (up to 5 s) instead of failing. The store must take a write: a
    // read-only file or folder, or a full disk, fail the open. False when no store could be opened
    // (logged, one line naming the file and the reason, also kept in OpenError); the store is then
    // closed. Opening while open closes the current store first.
    static bool Open(const std::filesystem::path& folder);
    static const std::string& OpenError();
    static void Close();
    static bool IsOpen();
    // The file of the open store; empty when closed.
    static std::filesystem::path FilePath();

    // Writes replace any earlier value of the key, whatever its type. While the store is closed they
    // are dropped (one warning until the next Open) and reads answer their defaults. A write the
    // file does not take (a full disk) is kept in memory, answered by reads and tried again with
    // every later write and Save until the file takes it; the first such failure logs one line and
    // IsFailing turns true until every kept write is in the file.
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    // The value stored under the key, or the default when the key is missing or holds another type.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});

    // The value under the key as the file holds it; nothing when the key is missing.
    static std::optional<StoredValue> GetStored(std::string_view key);

    // Adds `delta` to the integer under the key (a missing key counts as 0) and clamps the sum to
    // [min, max], in one statement of the file, so no other writer's change between a read and a
    // write is lost. The new value; nothing, and no change, when the key holds another type.
    static std::optional<std::int64_t> AddInt(std::string_view key, std::int64_t delta, std::int64_t min, std::int64_t max);

    // True while some write has not reached the file (see the writes above).
    static bool IsFailing();

    // Logs the warning unless one was logged for this key since the store was opened: a value
    // that reads wrong is told once, not at every read.
    static void WarnOnce(std::string_view key, std::string_view message);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Folds the write-ahead log into the main file without waiting on other processes. Writes are
    // durable without it; this keeps the log short.
    static void Save();

    // How many changes (sets and deletes) the store has taken since the process started; the
    // browser build copies the store's folder to the browser's storage when this moves.
    static std::uint64_t WriteCount();

    // Moves whenever what the reads answer may have changed through this process: every set, add
    // and delete, and every open and close. A reader asked every frame may keep its answer while
    // the revision stays, for a key only this process writes; another process's writes do not
    // move it.
    static std::uint64_t Revision();
};
