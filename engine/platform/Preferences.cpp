// engine/platform/Preferences.cpp — the store on SQLite: a write-ahead log synced on every commit,
// one cached, parameterised statement per operation, and recovery from a damaged file.
#include "engine/platform/Preferences.h"

#include "engine/core/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DataFolder.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <system_error>
#include <thread>
#include <type_traits>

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

// The count of tables that are not this store's: other tables beside "prefs", or a "prefs" table
// whose columns are not (key, value) with the key as its primary key.
constexpr const char* ForeignLayoutQuery =
    "SELECT (SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name <> 'prefs') + "
    "(SELECT count(*) FROM pragma_table_info('prefs') WHERE NOT ((cid = 0 AND name = 'key' AND pk = 1) OR "
    "(cid = 1 AND name = 'value' AND pk = 0))) + (SELECT 2 - count(*) FROM pragma_table_info('prefs'))";

enum Statement { Upsert, Select, Remove, RemoveAll, Add, StatementCount };

constexpr std::array<const char*, StatementCount> StatementTexts = {
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value",
    "SELECT value FROM prefs WHERE key = ?1",
    "DELETE FROM prefs WHERE key = ?1",
    "DELETE FROM prefs",
    // One statement, so that a change another connection made between a read and a write cannot
    // be lost; only an integer is added to (RETURNING gives no row otherwise).
    "INSERT INTO prefs (key, value) VALUES (?1, max(?3, min(?4, ?2))) ON CONFLICT (key) DO UPDATE SET "
    "value = max(?3, min(?4, value + ?2)) WHERE typeof(value) = 'integer' RETURNING value",
};

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    if (b > 0 && a > INT64_MAX - b) return INT64_MAX;
    if (b < 0 && a < INT64_MIN - b) return INT64_MIN;
    return a + b;
}

// A change the file has not taken yet: the value to write, or nothing to delete the key.
using PendingChange = std::optional<StoredValue>;

struct Store {
    sqlite3* db = nullptr;
    std::array<sqlite3_stmt*, StatementCount> statements{};
    std::filesystem::path file;
    bool warnedClosed = false;
    std::uint64_t writes = 0;
    std::uint64_t revision = 0;
    std::string openError;
    // Writes that failed (a full disk), tried again with each later write until the file takes them.
    std::map<std::string, PendingChange, std::less<>> pending;
    bool pendingDeleteAll = false;
    bool failing = false;
    std::set<std::string, std::less<>> warnedKeys;

    void Release() {
        ++revision;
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
        pending.clear();
        pendingDeleteAll = false;
        failing = false;
        warnedKeys.clear();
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
    if (std::string layout; QueryText(db, ForeignLayoutQuery, layout) == SQLITE_OK && layout != "0") {
        return {OpenOutcome::Corrupt, "it holds tables of another program"};
    }
    if (sqlite3_db_readonly(db, "main") == 1) return {OpenOutcome::Failed, "the file can only be read"};
    // A write that changes nothing, so that a file or folder that cannot take one fails here,
    // before the game plays, and not at the first progress it would lose.
    std::string version;
    if (int code = QueryText(db, "PRAGMA user_version", version); code != SQLITE_OK) return Failure(db, code);
    const std::string rewrite = fmt::format("PRAGMA user_version = {}", version);
    if (int code = sqlite3_exec(db, rewrite.c_str(), nullptr, nullptr, nullptr); code != SQLITE_OK) return Failure(db, code);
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
            store.openError = fmt::format("{} is damaged ({}) and could not be moved aside: {}", file.string(),
                                          result.error, moveError);
            Log::Error("Preferences: " + store.openError);
            return false;
        }
        Log::Error("Preferences: {} is damaged ({}); moved it aside as {} and started an empty store",
                   file.string(), result.error, copy->string());
        result = TryOpen(store, file);
    }
    if (result.outcome != OpenOutcome::Opened) {
        store.openError = fmt::format("cannot open {}: {}", file.string(), result.error);
        Log::Error("Preferences: " + store.openError);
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

void BindValue(sqlite3_stmt* statement, int index, const StoredValue& value) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::int64_t>) sqlite3_bind_int64(statement, index, v);
            else if constexpr (std::is_same_v<T, double>) sqlite3_bind_double(statement, index, v);
            else if constexpr (std::is_same_v<T, std::string>) BindText(statement, index, v);
            else sqlite3_bind_blob(statement, index, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
        },
        value);
}

// Runs one change as its own durable transaction; false (and the reason) when the file did not take it.
bool Execute(Statement which, std::string_view key, const PendingChange& value, std::string& reason) {
    sqlite3_stmt* statement = Begin(which, key);
    if (value) BindValue(statement, 2, *value);
    const bool done = sqlite3_step(statement) == SQLITE_DONE;
    if (!done) reason = sqlite3_errmsg(TheStore().db);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (done) ++TheStore().writes;
    return done;
}

bool ExecuteChange(std::string_view key, const PendingChange& value, std::string& reason) {
    return Execute(value ? Upsert : Remove, key, value, reason);
}

// Tries every kept write again; true when none is left.
bool FlushPending() {
    Store& store = TheStore();
    std::string reason;
    if (store.pendingDeleteAll) {
        if (!Execute(RemoveAll, {}, std::nullopt, reason)) return false;
        store.pendingDeleteAll = false;
    }
    for (auto it = store.pending.begin(); it != store.pending.end();) {
        if (!ExecuteChange(it->first, it->second, reason)) return false;
        it = store.pending.erase(it);
    }
    if (store.failing) {
        store.failing = false;
        Log::Warning("Preferences: {} takes writes again; every kept change is saved", store.file.string());
    }
    return true;
}

// The first failure of a stretch says so once; the change is kept and tried again.
void Keep(std::string_view key, PendingChange value, const std::string& reason) {
    Store& store = TheStore();
    store.pending.insert_or_assign(std::string(key), std::move(value));
    if (store.failing) return;
    store.failing = true;
    Log::Error("Preferences: cannot save to {}: {}; progress is kept in memory and saved once the file takes "
               "writes again",
               store.file.string(), reason);
}

// Writes a change, or keeps it when the file does not take it (or earlier changes wait).
void Change(std::string_view key, PendingChange value) {
    Store& store = TheStore();
    ++store.revision;
    if (store.db == nullptr) {
        WarnClosed();
        return;
    }
    std::string reason = "earlier changes are still waiting";
    if (store.pending.empty() && !store.pendingDeleteAll && ExecuteChange(key, value, reason)) return;
    Keep(key, std::move(value), reason);
    FlushPending();
}

// A kept change of the key, when there is one (its value, or nothing for a delete).
const PendingChange* PendingOf(std::string_view key) {
    Store& store = TheStore();
    const auto it = store.pending.find(key);
    if (it != store.pending.end()) return &it->second;
    return nullptr;
}

std::optional<StoredValue> ReadStored(std::string_view key) {
    Store& store = TheStore();
    if (const PendingChange* kept = PendingOf(key)) return *kept;
    if (store.pendingDeleteAll) return std::nullopt;
    sqlite3_stmt* statement = Begin(Select, key);
    if (statement == nullptr) return std::nullopt;
    std::optional<StoredValue> result;
    const int code = sqlite3_step(statement);
    if (code == SQLITE_ROW) {
        switch (sqlite3_column_type(statement, 0)) {
            case SQLITE_INTEGER: result = StoredValue(std::int64_t{sqlite3_column_int64(statement, 0)}); break;
            case SQLITE_FLOAT: result = StoredValue(sqlite3_column_double(statement, 0)); break;
            case SQLITE_TEXT: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
                result = StoredValue(std::string(text != nullptr ? text : "",
                                                 static_cast<std::size_t>(sqlite3_column_bytes(statement, 0))));
                break;
            }
            default: {
                const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement, 0));
                const auto size = static_cast<std::size_t>(sqlite3_column_bytes(statement, 0));
                result = StoredValue(std::vector<std::uint8_t>(bytes, bytes + (bytes != nullptr ? size : 0)));
            }
        }
    } else if (code != SQLITE_DONE) {
        Log::Error("Preferences: could not read \"{}\": {}", key, sqlite3_errmsg(store.db));
    }
    sqlite3_reset(statement);
    return result;
}

// The key's value when it holds the type T; otherwise the default.
template <class T, class Stored>
T Fetch(std::string_view key, T defaultValue) {
    const std::optional<StoredValue> stored = ReadStored(key);
    if (!stored || !std::holds_alternative<Stored>(*stored)) return defaultValue;
    return static_cast<T>(std::get<Stored>(*stored));
}

}  // namespace

bool Preferences::Open(const std::filesystem::path& folder) {
    Store& store = TheStore();
    store.Release();
    store.openError.clear();
    if (!DataFolder::Create(folder)) {
        store.openError = fmt::format("cannot create the data folder {}", folder.string());
        return false;
    }
    if (!OpenRecovering(store, folder / FileName)) return false;
    store.warnedClosed = false;
    return true;
}

// Each stretch without a store warns once about what it drops.
void Preferences::Close() {
    Store& store = TheStore();
    if (store.db != nullptr && (!store.pending.empty() || store.pendingDeleteAll) && !FlushPending()) {
        Log::Error("Preferences: {} changes could not be saved to {} before it closed", store.pending.size(),
                   store.file.string());
    }
    store.Release();
    store.warnedClosed = false;
}

bool Preferences::IsOpen() { return TheStore().db != nullptr; }

std::filesystem::path Preferences::FilePath() { return TheStore().file; }

void Preferences::SetInt(std::string_view key, int value) { Change(key, StoredValue(std::int64_t{value})); }

void Preferences::SetFloat(std::string_view key, float value) { Change(key, StoredValue(double{value})); }

void Preferences::SetString(std::string_view key, std::string_view value) { Change(key, StoredValue(std::string(value))); }

int Preferences::GetInt(std::string_view key, int defaultValue) {
    const std::optional<StoredValue> stored = ReadStored(key);
    if (!stored || !std::holds_alternative<std::int64_t>(*stored)) return defaultValue;
    // A 64-bit value written by something else comes back within the range of an int.
    return static_cast<int>(std::clamp<std::int64_t>(std::get<std::int64_t>(*stored), INT_MIN, INT_MAX));
}

float Preferences::GetFloat(std::string_view key, float defaultValue) { return Fetch<float, double>(key, defaultValue); }

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    return Fetch<std::string, std::string>(key, std::string(defaultValue));
}

std::optional<StoredValue> Preferences::GetStored(std::string_view key) { return ReadStored(key); }

std::optional<std::int64_t> Preferences::AddInt(std::string_view key, std::int64_t delta, std::int64_t min,
                                                std::int64_t max) {
    Store& store = TheStore();
    ++store.revision;
    if (store.db == nullptr) {
        WarnClosed();
        return std::nullopt;
    }
    // While writes wait, the sum is taken from what the reads answer and kept with them.
    if (!store.pending.empty() || store.pendingDeleteAll) {
        const std::optional<StoredValue> now = ReadStored(key);
        if (now && !std::holds_alternative<std::int64_t>(*now)) return std::nullopt;
        const std::int64_t base = now ? std::get<std::int64_t>(*now) : 0;
        const std::int64_t sum = std::clamp(SaturatingAdd(base, delta), min, max);
        Change(key, StoredValue(sum));
        return sum;
    }
    sqlite3_stmt* statement = Begin(Add, key);
    sqlite3_bind_int64(statement, 2, delta);
    sqlite3_bind_int64(statement, 3, min);
    sqlite3_bind_int64(statement, 4, max);
    std::optional<std::int64_t> result;
    int code = sqlite3_step(statement);
    if (code == SQLITE_ROW) {
        result = sqlite3_column_int64(statement, 0);
        code = sqlite3_step(statement);
    }
    const std::string reason = code == SQLITE_DONE ? "" : sqlite3_errmsg(store.db);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (code == SQLITE_DONE) {
        if (result) ++store.writes;
        return result;
    }
    // The file did not take the sum: keep it with the other waiting writes.
    const std::optional<StoredValue> now = ReadStored(key);
    if (now && !std::holds_alternative<std::int64_t>(*now)) return std::nullopt;
    const std::int64_t base = now ? std::get<std::int64_t>(*now) : 0;
    const std::int64_t sum = std::clamp(SaturatingAdd(base, delta), min, max);
    Keep(key, StoredValue(sum), reason);
    return sum;
}

bool Preferences::IsFailing() { return TheStore().failing; }

void Preferences::WarnOnce(std::string_view key, std::string_view message) {
    if (!TheStore().warnedKeys.emplace(key).second) return;
    Log::Warning(message);
}

const std::string& Preferences::OpenError() { return TheStore().openError; }

bool Preferences::HasKey(std::string_view key) { return ReadStored(key).has_value(); }

void Preferences::DeleteKey(std::string_view key) { Change(key, std::nullopt); }

void Preferences::DeleteAll() {
    Store& store = TheStore();
    ++store.revision;
    if (store.db == nullptr) {
        WarnClosed();
        return;
    }
    store.pending.clear();
    std::string reason;
    if (!store.pendingDeleteAll && Execute(RemoveAll, {}, std::nullopt, reason)) return;
    store.pendingDeleteAll = true;
    if (!store.failing) {
        store.failing = true;
        Log::Error("Preferences: cannot save to {}: {}; progress is kept in memory and saved once the file takes "
                   "writes again",
                   store.file.string(), reason);
    }
    FlushPending();
}

std::uint64_t Preferences::WriteCount() { return TheStore().writes; }

std::uint64_t Preferences::Revision() { return TheStore().revision; }

void Preferences::Save() {
    Store& store = TheStore();
    if (store.db == nullptr) {
        WarnClosed();
        return;
    }
    if ((!store.pending.empty() || store.pendingDeleteAll) && !FlushPending()) return;  // said once already
    const int code = sqlite3_wal_checkpoint_v2(store.db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (code != SQLITE_OK) Log::Warning("Preferences: checkpoint postponed: {}", sqlite3_errmsg(store.db));
}
