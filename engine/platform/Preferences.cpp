// engine/platform/Preferences.cpp — the store on SQLite: a write-ahead log synced on every commit,
// one cached, parameterised statement per operation, and recovery from a damaged file.
#include "engine/platform/Preferences.h"

#include "engine/core/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DataFolder.h"

#include <sqlite3.h>

#include <array>
#include <chrono>
#include <cerrno>
#include <cstring>
#include <optional>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int BusyTimeoutMilliseconds = 5000;

#ifdef __EMSCRIPTEN__
// The browser's file system has no shared memory for a write-ahead log. A rollback journal works
// there, and the folder goes to the browser's storage between frames, when no commit is half done.
constexpr std::string_view JournalMode = "delete";
#else
constexpr std::string_view JournalMode = "wal";
#endif

// The value column keeps each value's own type (STRICT with ANY), which is how a read of another
// type than the one written is told apart.
constexpr const char* Schema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) STRICT, WITHOUT ROWID";

enum Statement { Upsert, Select, Remove, RemoveAll, StatementCount };

constexpr std::array<const char*, StatementCount> StatementTexts = {
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value",
    "SELECT value FROM prefs WHERE key = ?1",
    "DELETE FROM prefs WHERE key = ?1",
    "DELETE FROM prefs",
};

struct Store {
    sqlite3* db = nullptr;
    std::array<sqlite3_stmt*, StatementCount> statements{};
    std::filesystem::path file;
    bool warnedClosed = false;
    std::uint64_t writes = 0;

    void Release() {
        for (sqlite3_stmt*& statement : statements) {
            sqlite3_finalize(statement);
            statement = nullptr;
        }
        // Closing the last connection also folds the write-ahead log into the file.
        if (db != nullptr && sqlite3_close(db) != SQLITE_OK) {
            Log::Error("Preferences: closing {} failed: {}", file.string(), sqlite3_errmsg(db));
        }
        db = nullptr;
        file.clear();
    }

    ~Store() {
        for (sqlite3_stmt* statement : statements) sqlite3_finalize(statement);
        sqlite3_close(db);
    }
};

Store& TheStore() {
    static Store store;
    return store;
}

enum class OpenOutcome { Opened, Corrupt, Busy, Failed };

struct OpenResult {
    OpenOutcome outcome;
    std::string error;
};

OpenOutcome OutcomeOf(int code) {
    switch (code & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB: return OpenOutcome::Corrupt;
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return OpenOutcome::Busy;
        default: return OpenOutcome::Failed;
    }
}

OpenResult Failure(sqlite3* db, int code) {
    return {OutcomeOf(code), db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code)};
}

// The single text row a pragma answers, or the failing result code.
int QueryText(sqlite3* db, const char* sql, std::string& text) {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (code == SQLITE_OK) {
        code = sqlite3_step(statement);
        if (code == SQLITE_ROW) {
            const auto* value = sqlite3_column_text(statement, 0);
            text = value != nullptr ? reinterpret_cast<const char*>(value) : "";
            code = SQLITE_OK;
        }
    }
    sqlite3_finalize(statement);
    return code;
}

// Creates the file owner-only before SQLite opens it; SQLite gives its log files the same mode.
bool MakeOwnerOnlyFile(const std::filesystem::path& file, std::string& error) {
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0 || ::fchmod(fd, S_IRUSR | S_IWUSR) != 0) {
        error = std::strerror(errno);
        if (fd >= 0) ::close(fd);
        return false;
    }
    ::close(fd);
    return true;
}

OpenResult Configure(Store& store) {
    sqlite3* db = store.db;
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, BusyTimeoutMilliseconds);
    std::string journalMode;
    const std::string setJournalMode = fmt::format("PRAGMA journal_mode = {}", JournalMode);
    if (int code = QueryText(db, setJournalMode.c_str(), journalMode); code != SQLITE_OK) return Failure(db, code);
    if (journalMode != JournalMode) {
        Log::Warning("Preferences: this file system keeps no {} journal ({} instead)", JournalMode, journalMode);
    }
    // FULL syncs the log on every commit: a write that returned survives a power cut.
    if (int code = sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr); code != SQLITE_OK) {
        return Failure(db, code);
    }
    std::string check;
    if (int code = QueryText(db, "PRAGMA quick_check", check); code != SQLITE_OK) return Failure(db, code);
    if (check != "ok") return {OpenOutcome::Corrupt, "integrity check: " + check};
    if (int code = sqlite3_exec(db, Schema, nullptr, nullptr, nullptr); code != SQLITE_OK) return Failure(db, code);
    for (int i = 0; i < StatementCount; ++i) {
        const int code = sqlite3_prepare_v3(db, StatementTexts[i], -1, SQLITE_PREPARE_PERSISTENT,
                                            &store.statements[i], nullptr);
        if (code != SQLITE_OK) return Failure(db, code);
    }
    return {OpenOutcome::Opened, {}};
}

OpenResult TryOpenOnce(Store& store, const std::filesystem::path& file) {
    std::string error;
    if (!MakeOwnerOnlyFile(file, error)) return {OpenOutcome::Failed, error};
    store.file = file;
    const int code = sqlite3_open_v2(file.c_str(), &store.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    OpenResult result = code == SQLITE_OK ? Configure(store) : Failure(store.db, code);
    if (result.outcome != OpenOutcome::Opened) store.Release();
    return result;
}

// Setting up the file can meet another process doing the same (both switching on the write-ahead
// log, both creating the table). SQLite then answers "busy" at once instead of waiting, to rule out
// a deadlock, so opening tries again until the busy time-out has passed.
OpenResult TryOpen(Store& store, const std::filesystem::path& file) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(BusyTimeoutMilliseconds);
    OpenResult result = TryOpenOnce(store, file);
    while (result.outcome == OpenOutcome::Busy && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        result = TryOpenOnce(store, file);
    }
    return result;
}

std::filesystem::path CorruptCopyName(const std::filesystem::path& file) {
    const DateTime now = Clock::Now();
    const std::string base = fmt::format("{}.corrupt-{:04}{:02}{:02}-{:02}{:02}{:02}", file.string(), now.Year(),
                                         now.Month(), now.Day(), now.Hour(), now.Minute(), now.Second());
    std::filesystem::path name = base;
    // A second damaged file within the same second must not replace the first copy.
    for (int n = 2; std::filesystem::exists(name); ++n) name = fmt::format("{}-{}", base, n);
    return name;
}

// Moves the damaged file and its log files aside; the log keeps its pairing with the copy.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string& error) {
    const std::filesystem::path copy = CorruptCopyName(file);
    std::error_code code;
    std::filesystem::rename(file, copy, code);
    if (code) {
        error = code.message();
        return std::nullopt;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::filesystem::path side = file.string() + suffix;
        if (std::filesystem::exists(side, code)) std::filesystem::rename(side, copy.string() + suffix, code);
    }
    return copy;
}

bool OpenRecovering(Store& store, const std::filesystem::path& file) {
    OpenResult result = TryOpen(store, file);
    if (result.outcome == OpenOutcome::Corrupt) {
        std::string moveError;
        const auto copy = MoveAside(file, moveError);
        if (!copy) {
            Log::Error("Preferences: {} is damaged ({}) and could not be moved aside: {}", file.string(),
                       result.error, moveError);
            return false;
        }
        Log::Error("Preferences: {} is damaged ({}); moved it aside as {} and started an empty store",
                   file.string(), result.error, copy->string());
        result = TryOpen(store, file);
    }
    if (result.outcome != OpenOutcome::Opened) {
        Log::Error("Preferences: cannot open {}: {}", file.string(), result.error);
        return false;
    }
    return true;
}

// Binds text, also an empty view without storage (a null pointer would bind SQL NULL instead).
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()),
                      SQLITE_STATIC);
}

// The statement of an operation with the key bound, or null while the store is closed.
sqlite3_stmt* Begin(Statement which, std::string_view key) {
    Store& store = TheStore();
    if (store.db == nullptr) return nullptr;
    sqlite3_stmt* statement = store.statements[which];
    if (which != RemoveAll) BindText(statement, 1, key);
    return statement;
}

void WarnClosed() {
    Store& store = TheStore();
    if (store.warnedClosed) return;
    store.warnedClosed = true;
    Log::Warning("Preferences: the store is not open; changes are not kept");
}

// Runs a statement that changes the store; each runs as its own durable transaction.
template <class Bind>
void Change(Statement which, std::string_view key, Bind bind) {
    sqlite3_stmt* statement = Begin(which, key);
    if (statement == nullptr) {
        WarnClosed();
        return;
    }
    bind(statement);
    if (sqlite3_step(statement) != SQLITE_DONE) {
        const std::string what = which == RemoveAll ? "every key" : fmt::format("\"{}\"", key);
        Log::Error("Preferences: could not change {}: {}", what, sqlite3_errmsg(TheStore().db));
    } else {
        ++TheStore().writes;
    }
    sqlite3_reset(statement);
}

constexpr int AnyType = 0;

// Reads the key's value when it has the expected SQLite type (or any type with AnyType); otherwise
// answers the default.
template <class T, class Read>
T Fetch(std::string_view key, int expectedType, T defaultValue, Read read) {
    sqlite3_stmt* statement = Begin(Select, key);
    if (statement == nullptr) return defaultValue;
    T result = std::move(defaultValue);
    const int code = sqlite3_step(statement);
    if (code == SQLITE_ROW && (expectedType == AnyType || sqlite3_column_type(statement, 0) == expectedType)) {
        result = read(statement);
    } else if (code != SQLITE_ROW && code != SQLITE_DONE) {
        Log::Error("Preferences: could not read \"{}\": {}", key, sqlite3_errmsg(TheStore().db));
    }
    sqlite3_reset(statement);
    return result;
}

}  // namespace

bool Preferences::Open(const std::filesystem::path& folder) {
    Store& store = TheStore();
    store.Release();
    if (!DataFolder::Create(folder)) return false;
    if (!OpenRecovering(store, folder / FileName)) return false;
    store.warnedClosed = false;
    return true;
}

// Each stretch without a store warns once about what it drops.
void Preferences::Close() {
    Store& store = TheStore();
    store.Release();
    store.warnedClosed = false;
}

bool Preferences::IsOpen() { return TheStore().db != nullptr; }

std::filesystem::path Preferences::FilePath() { return TheStore().file; }

void Preferences::SetInt(std::string_view key, int value) {
    Change(Upsert, key, [value](sqlite3_stmt* s) { sqlite3_bind_int(s, 2, value); });
}

void Preferences::SetFloat(std::string_view key, float value) {
    Change(Upsert, key, [value](sqlite3_stmt* s) { sqlite3_bind_double(s, 2, value); });
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    Change(Upsert, key, [value](sqlite3_stmt* s) { BindText(s, 2, value); });
}

int Preferences::GetInt(std::string_view key, int defaultValue) {
    return Fetch(key, SQLITE_INTEGER, defaultValue, [](sqlite3_stmt* s) { return sqlite3_column_int(s, 0); });
}

float Preferences::GetFloat(std::string_view key, float defaultValue) {
    return Fetch(key, SQLITE_FLOAT, defaultValue,
                 [](sqlite3_stmt* s) { return static_cast<float>(sqlite3_column_double(s, 0)); });
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    return Fetch(key, SQLITE_TEXT, std::string(defaultValue), [](sqlite3_stmt* s) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        return text != nullptr ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(s, 0))) : "";
    });
}

bool Preferences::HasKey(std::string_view key) {
    return Fetch(key, AnyType, false, [](sqlite3_stmt*) { return true; });
}

void Preferences::DeleteKey(std::string_view key) {
    Change(Remove, key, [](sqlite3_stmt*) {});
}

void Preferences::DeleteAll() {
    Change(RemoveAll, {}, [](sqlite3_stmt*) {});
}

std::uint64_t Preferences::WriteCount() { return TheStore().writes; }

void Preferences::Save() {
    Store& store = TheStore();
    if (store.db == nullptr) {
        WarnClosed();
        return;
    }
    const int code = sqlite3_wal_checkpoint_v2(store.db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (code != SQLITE_OK) Log::Warning("Preferences: checkpoint postponed: {}", sqlite3_errmsg(store.db));
}
