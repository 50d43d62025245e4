/*
 * Keeps a map of values in memory and moves it to and from an SQLite file. Open takes a file lock
 * and hands over to OpenLocked, or to OpenReadOnly when the folder refuses writing; both read rows
 * through Database::Load and then lay the unsaved changes over them with KeepPending. The setters
 * and deleters touch just the map, `changed` and `clearAll`, and Flush turns those marks into one
 * transaction. The marks outlive a failed flush, a Close and a failed Open, so the changes wait
 * for the next commit.
 */
#include "platform/storage/Preferences.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <system_error>

#include "platform/base/Log.h"

namespace Platform {
namespace fs = std::filesystem;

namespace {

constexpr const char* DatabaseName = "preferences.db";
constexpr const char* BackupName = "preferences.db.bak";
constexpr const char* LockName = "preferences.lock";
/// Files SQLite may keep beside the database; they travel with it when it is set aside.
constexpr const char* CompanionSuffixes[] = {"-journal", "-wal", "-shm"};

std::string PathText(const fs::path& path) { return path.string(); }

/// Makes a rename or a new file in the folder durable.
void SyncFolder(const fs::path& folder) {
    // A rename is an entry in the folder, which syncing the file itself does not cover, so the
    // folder gets its own fsync.
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool SyncFile(const fs::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

/// A durable copy: written beside the target, synced, then renamed over it, so the target is never half written.
bool CopyDurably(const fs::path& from, const fs::path& to, std::string& failure) {
    fs::path temporary = to;
    // In the same folder, so the rename stays within one file system and replaces the target in a
    // single step. A leftover from an interrupted copy is simply overwritten.
    temporary += ".tmp";
    std::error_code error;
    fs::copy_file(from, temporary, fs::copy_options::overwrite_existing, error);
    if (!error && !SyncFile(temporary)) error = std::error_code(errno, std::generic_category());
    if (!error) fs::rename(temporary, to, error);
    if (error) {
        // The text is taken before the clean-up below, which reuses `error` for its own result.
        failure = error.message();
        fs::remove(temporary, error);
        return false;
    }
    SyncFolder(to.parent_path());
    return true;
}

/// The first free name of the form "<path>.damaged", "<path>.damaged-2", ...
fs::path DamagedName(const fs::path& path) {
    for (int number = 1;; ++number) {
        fs::path candidate = path;
        candidate += number == 1 ? std::string(".damaged") : ".damaged-" + std::to_string(number);
        std::error_code error;
        bool taken = fs::exists(candidate, error);
        // The companion names must be free too: if only "preferences.db.damaged-journal" is left
        // from an earlier time, ".damaged" counts as taken and ".damaged-2" is chosen, so SetAside
        // replaces no older file.
        for (const char* suffix : CompanionSuffixes) {
            fs::path companion = candidate;
            companion += suffix;
            taken = taken || fs::exists(companion, error);
        }
        if (!taken) return candidate;
    }
}

/// Renames a damaged file (and SQLite's files beside it) out of the way. Nothing is deleted.
bool SetAside(const fs::path& path, fs::path& newName, std::string& failure) {
    newName = DamagedName(path);
    std::error_code error;
    fs::rename(path, newName, error);
    if (error) {
        failure = error.message();
        return false;
    }
    // A journal left under the old name would be taken by SQLite for that of the fresh or restored
    // database, and could be rolled back into it.
    for (const char* suffix : CompanionSuffixes) {
        fs::path companion = path;
        companion += suffix;
        if (!fs::exists(companion, error)) continue;
        fs::path companionNew = newName;
        companionNew += suffix;
        fs::rename(companion, companionNew, error);
    }
    SyncFolder(path.parent_path());
    return true;
}

/// The folder is there to read but refuses writing: a read-only disk or mount, or a folder without write permission.
bool IsReadOnlyError(int number) { return number == EROFS || number == EACCES || number == EPERM; }

/// The sentence for the player when a flush failed with the given result.
std::string FlushProblem(sqlite3* connection, int code, const fs::path& folder) {
    int number = connection ? sqlite3_system_errno(connection) : 0;
    // The low byte is the primary code: 778 (SQLITE_IOERR_WRITE) gives 10, SQLITE_IOERR. That
    // alone does not say the disk is full, so the system's error number is looked at as well.
    if ((code & 0xff) == SQLITE_FULL || number == ENOSPC || number == EFBIG || number == EDQUOT) {
        return "Your progress could not be saved: the disk is full. Play on: it is saved as soon as there is room.";
    }
    return Format(
        "Your progress could not be saved: the folder {0} cannot be written. Play on: the game tries again "
        "at its next save.",
        PathText(folder));
}

// Decides whether the file is moved away or left alone. The extended code 779
// (SQLITE_CORRUPT_INDEX) masks to 11, SQLITE_CORRUPT, and counts as damage; a busy database or an
// I/O error does not, since the file itself may be good.
bool IsDamage(int code) {
    int primary = code & 0xff;
    // A table without our columns (SQLITE_ERROR while reading) is not a file we can use either.
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_ERROR;
}

}  // namespace

// What an open store holds: the lock, the connection and the two prepared writes. After a
// read-only open the connection and statements are null and LockFile is -1, yet the object exists,
// so IsOpen is true.
struct Preferences::Database {
    sqlite3* Connection = nullptr;
    sqlite3_stmt* Upsert = nullptr;
    sqlite3_stmt* Remove = nullptr;
    int LockFile = -1;

    Database() = default;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    // The connection goes first, so another copy of the game cannot get the lock while this one
    // still has the database open.
    ~Database() {
        CloseConnection();
        // Closing the descriptor releases the lock.
        if (LockFile >= 0) ::close(LockFile);
    }

    // Works in any half-open state, as finalizing a null statement does nothing. The lock is left
    // alone, so the folder stays ours while OpenLocked swaps files and loads again.
    void CloseConnection() {
        sqlite3_finalize(Upsert);
        sqlite3_finalize(Remove);
        Upsert = nullptr;
        Remove = nullptr;
        if (Connection) sqlite3_close_v2(Connection);
        Connection = nullptr;
    }

    // SQLite leaves the connection null after an open only when it could not allocate it.
    std::string Message() const { return Connection ? sqlite3_errmsg(Connection) : "out of memory"; }

    int Execute(const char* sql) { return sqlite3_exec(Connection, sql, nullptr, nullptr, nullptr); }

    enum class Outcome { Loaded, Damaged, Failed };
    /// Opens the file and reads every row. A damaged file is told apart from one that merely cannot be read now.
    /// Read-only, the file is neither created nor changed, and the connection can only read.
    Outcome Load(const fs::path& path, std::map<std::string, Value, std::less<>>& values, std::string& failure,
                 bool readOnly = false);
};

// Defined here, like the destructor, because the unique_ptr needs the complete Database type,
// which the header only declares.
Preferences::Preferences() = default;

// The last flush may still call OnFlushed, so whatever that callback refers to must outlive this
// object.
Preferences::~Preferences() { Close(); }

Preferences::OpenResult Preferences::Open(const fs::path& folderPath) {
    // Flushes to the old database before `folder` and the save state are changed for the new one.
    Close();
    folder = folderPath;
    readOnly = false;
    saveProblem.clear();
    std::error_code error;
    fs::create_directories(folder, error);
    if (error && IsReadOnlyError(error.value())) return OpenReadOnly(error.message());
    if (error || !fs::is_directory(folder, error)) {
        return {Format("Cannot use the folder {0} for preferences: {1}.", PathText(folder),
                       error ? error.message() : std::string("it is not a folder"))};
    }
    auto db = std::make_unique<Database>();
    fs::path lockPath = folder / LockName;
    // Creating the lock file also tests whether the folder can be written: one that exists but is
    // read-only passes create_directories and is caught here. O_CLOEXEC keeps the descriptor from
    // programs the game starts, which could otherwise hold the lock after the game ends.
    db->LockFile = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (db->LockFile < 0) {
        if (IsReadOnlyError(errno)) return OpenReadOnly(std::strerror(errno));
        return {Format("Cannot write to {0}: {1}.", PathText(folder), std::strerror(errno))};
    }
    // The lock belongs to the open descriptor and not to the file's existence, so a lock file left
    // by a crash blocks nobody. LOCK_NB makes a second copy fail at once instead of waiting.
    if (::flock(db->LockFile, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) return {Format("Another copy of the game is using {0}.", PathText(folder))};
        return {Format("Cannot lock {0}: {1}.", PathText(lockPath), std::strerror(errno))};
    }
    // OpenLocked works on the member, so it is set first; on failure the reset closes the
    // connection and frees the lock.
    database = std::move(db);
    OpenResult result = OpenLocked();
    if (!result) database.reset();
    return result;
}

// Needs `database` to hold the lock already, since it may rename and replace files. On failure the
// values in memory are put back as they were.
Preferences::OpenResult Preferences::OpenLocked() {
    using Outcome = Database::Outcome;
    fs::path path = folder / DatabaseName;
    fs::path backup = folder / BackupName;
    // What was set or deleted in memory before the open wins over the file.
    auto pending = std::move(values);
    // A moved-from map has unspecified contents, so it is emptied explicitly.
    values.clear();
    std::string failure;
    Outcome outcome = database->Load(path, values, failure);
    if (outcome == Outcome::Damaged) {
        fs::path asideName;
        std::string asideFailure;
        if (!SetAside(path, asideName, asideFailure)) {
            values = std::move(pending);
            return {Format("The preferences file {0} is damaged and cannot be set aside: {1}.", PathText(path),
                           asideFailure)};
        }
        bool restored = false;
        std::error_code error;
        // The backup is copied, not renamed, so it is still there if the restored file cannot be
        // read.
        if (fs::exists(backup, error) && CopyDurably(backup, path, asideFailure)) {
            outcome = database->Load(path, values, failure);
            // A Failed result is neither restored nor Damaged: both branches below are skipped,
            // and the open ends with the reason in `failure`.
            restored = outcome == Outcome::Loaded;
            if (outcome == Outcome::Damaged) {
                // The copy is as bad as the file: set both aside too and start afresh.
                fs::path ignored;
                SetAside(path, ignored, asideFailure);
                SetAside(backup, ignored, asideFailure);
            }
        }
        if (restored) {
            Log::WarningFormat(
                "The preferences file was damaged. It was set aside as {0}, and the copy made at the "
                "last start took its place.",
                PathText(asideName));
        } else if (outcome == Outcome::Damaged) {
            Log::WarningFormat(
                "The preferences file was damaged and there is no good copy of it. It was set aside "
                "as {0}, and the preferences start empty.",
                PathText(asideName));
            // The damaged file is out of the way, so this load creates an empty database under the
            // usual name.
            outcome = database->Load(path, values, failure);
        }
    }
    if (outcome != Outcome::Loaded) {
        values = std::move(pending);
        return {Format("Cannot read the preferences in {0}: {1}.", PathText(folder), failure)};
    }
    // The marks stay set, so these changes reach the file with the next Flush, not here.
    KeepPending(pending);
    std::string copyFailure;
    // The file has just passed its check and no transaction is open, so the copy is whole. It
    // holds the values as last saved, without the pending changes. Failing to make it does not
    // fail the open.
    if (!CopyDurably(path, backup, copyFailure)) {
        Log::WarningFormat("Could not copy the preferences to {0}: {1}.", PathText(backup), copyFailure);
    }
    return {};
}

// Follows the same order as Flush. With a=1 and b=2 in the file, and DeleteAll then SetInt("b", 5)
// called before the open, both rows are dropped and b=5 is put in. A key marked as changed but
// absent from `pending` was deleted.
void Preferences::KeepPending(std::map<std::string, Value, std::less<>>& pending) {
    if (clearAll) values.clear();
    for (const std::string& key : changed) {
        auto it = pending.find(key);
        if (it == pending.end()) {
            values.erase(key);
        } else {
            values.insert_or_assign(key, std::move(it->second));
        }
    }
}

// Succeeds even when neither file could be read; the store then holds just the pending changes.
Preferences::OpenResult Preferences::OpenReadOnly(const std::string& reason) {
    using Outcome = Database::Outcome;
    auto pending = std::move(values);
    values.clear();
    auto db = std::make_unique<Database>();
    std::error_code error;
    // The file, else the copy from the last good start; a damaged one stays as it is, as nothing may be written.
    for (const char* name : {DatabaseName, BackupName}) {
        fs::path path = folder / name;
        if (!fs::exists(path, error)) continue;
        std::string failure;
        if (db->Load(path, values, failure, true) == Outcome::Loaded) break;
        Log::WarningFormat("Could not read the preferences in {0}: {1}.", PathText(path), failure);
    }
    db->CloseConnection();
    KeepPending(pending);
    database = std::move(db);
    readOnly = true;
    saveProblem = Format(
        "Your progress cannot be saved: the folder {0} is read-only. You can play on, but what you win is lost when "
        "the game closes.",
        PathText(folder));
    Log::WarningFormat("The preferences folder {0} cannot be written ({1}); its values are read and kept in memory.",
                       PathText(folder), reason);
    return {};
}

// If the flush fails, the values and their marks stay in memory and a later Open picks them up.
void Preferences::Close() {
    if (!database) return;
    Flush();
    database.reset();
}

int Preferences::GetInt(std::string_view key, int defaultValue) const {
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    const auto* number = std::get_if<std::int64_t>(&it->second);
    // A stored number outside int, such as 3000000000, gives the default instead of being cut to a
    // wrong value.
    if (!number || *number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max()) {
        return defaultValue;
    }
    return static_cast<int>(*number);
}

void Preferences::SetInt(std::string_view key, int value) {
    values.insert_or_assign(std::string(key), Value(std::int64_t{value}));
    MarkChanged(key);
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values.find(key);
    if (it == values.end()) return std::string(defaultValue);
    const auto* text = std::get_if<std::string>(&it->second);
    return text ? *text : std::string(defaultValue);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    values.insert_or_assign(std::string(key), Value(std::string(value)));
    MarkChanged(key);
}

// Also true for a value of another type, for which GetInt and GetString both return their
// defaults.
bool Preferences::HasKey(std::string_view key) const { return values.find(key) != values.end(); }

std::map<std::string, std::variant<std::int64_t, std::string>> Preferences::Snapshot() const {
    std::map<std::string, std::variant<std::int64_t, std::string>> snapshot;
    for (const auto& [key, value] : values) {
        if (const auto* number = std::get_if<std::int64_t>(&value)) snapshot.emplace(key, *number);
        if (const auto* text = std::get_if<std::string>(&value)) snapshot.emplace(key, *text);
    }
    return snapshot;
}

void Preferences::DeleteKey(std::string_view key) {
    auto it = values.find(key);
    if (it == values.end()) return;
    values.erase(it);
    // Marked in `changed` but missing from `values` is how Flush and KeepPending recognise a
    // deletion.
    MarkChanged(key);
}

void Preferences::DeleteAll() {
    values.clear();
    // The single marks are not needed once the whole table is to be emptied; keys set from now on
    // are marked again and written after that.
    changed.clear();
    clearAll = true;
}

// Only the key is noted, so ten sets between two flushes cost one write, with the value held at
// the flush.
void Preferences::MarkChanged(std::string_view key) {
    if (changed.find(key) == changed.end()) changed.emplace(key);
}

bool Preferences::Flush() {
    if (!database || !HasUnflushedChanges()) return true;
    // Must come before the connection is used, as it is null here. The sentence from OpenReadOnly
    // stays in `saveProblem`.
    if (readOnly) return false;
    Database& db = *database;
    auto fail = [&](int code) {
        // The message and error number are read before the ROLLBACK, which would replace them.
        std::string message = Format("{0}, code {1}", db.Message(), code);
        saveProblem = FlushProblem(db.Connection, code, folder);
        // SQLite ends the transaction itself on some errors, such as a full disk; autocommit is
        // then on again and there is nothing to roll back.
        if (!sqlite3_get_autocommit(db.Connection)) db.Execute("ROLLBACK");
        Log::WarningFormat("Could not save the preferences in {0} ({1}); the changes are kept for the next try.",
                           PathText(folder), message);
        return false;
    };
    // IMMEDIATE asks for the write lock now, so a locked database shows up before any row is
    // touched.
    int code = db.Execute("BEGIN IMMEDIATE");
    if (code != SQLITE_OK) return fail(code);
    if (clearAll) {
        code = db.Execute("DELETE FROM preferences");
        if (code != SQLITE_OK) return fail(code);
    }
    for (const std::string& key : changed) {
        auto it = values.find(key);
        sqlite3_stmt* statement = it == values.end() ? db.Remove : db.Upsert;
        sqlite3_reset(statement);
        // SQLITE_STATIC means SQLite does not copy the bytes: `changed` and `values` must stay
        // untouched until the step is done.
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (it != values.end()) {
            if (const auto* number = std::get_if<std::int64_t>(&it->second)) {
                sqlite3_bind_int64(statement, 2, *number);
            } else if (const auto* text = std::get_if<std::string>(&it->second)) {
                sqlite3_bind_text(statement, 2, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
            }
        }
        code = sqlite3_step(statement);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        if (code != SQLITE_DONE) return fail(code);
    }
    code = db.Execute("COMMIT");
    if (code != SQLITE_OK) return fail(code);
    // The marks go only after the commit, so a failure at any earlier step leaves the full set for
    // the next try.
    changed.clear();
    clearAll = false;
    saveProblem.clear();
    // Called last, with the marks already cleared: a key set in the callback counts as a new
    // change, and a Flush there without one returns at once.
    if (OnFlushed) OnFlushed();
    return true;
}

// Can be called repeatedly on the same object, as it first closes the previous connection. Rows go
// straight into `values`, and the prepared writes are made only once reading has succeeded.
Preferences::Database::Outcome Preferences::Database::Load(const fs::path& path,
                                                           std::map<std::string, Value, std::less<>>& values,
                                                           std::string& failure, bool readOnly) {
    Database& db = *this;
    db.CloseConnection();
    int code = sqlite3_open_v2(path.c_str(), &db.Connection,
                               readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto stop = [&](int result) {
        // The message belongs to the connection, so it is copied before the connection is closed.
        failure = db.Message();
        db.CloseConnection();
        values.clear();
        return IsDamage(result) ? Outcome::Damaged : Outcome::Failed;
    };
    if (code != SQLITE_OK) return stop(code);
    sqlite3_extended_result_codes(db.Connection, 1);
    // Full synchronisation with a rollback journal: a commit is on the disk when it returns, and a commit cut
    // short is rolled back at the next open.
    code = db.Execute(readOnly ? "PRAGMA synchronous=FULL" : "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL");
    if (code != SQLITE_OK) return stop(code);

    sqlite3_stmt* check = nullptr;
    // The check gives a single row "ok" for a sound file and descriptions of the problems
    // otherwise, so the first row is enough. It is compared before the finalize, which frees the
    // text.
    code = sqlite3_prepare_v2(db.Connection, "PRAGMA quick_check", -1, &check, nullptr);
    if (code != SQLITE_OK) return stop(code);
    code = sqlite3_step(check);
    bool healthy =
        code == SQLITE_ROW && std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    if (code != SQLITE_ROW && code != SQLITE_DONE) return stop(code);
    if (!healthy) {
        db.CloseConnection();
        failure = "the file is damaged";
        return Outcome::Damaged;
    }

    if (!readOnly) {
        // `value` has no declared type, so integers stay integers and text stays text, which the
        // reading below relies on.
        code = db.Execute("CREATE TABLE IF NOT EXISTS preferences(key TEXT PRIMARY KEY, value)");
        if (code != SQLITE_OK) return stop(code);
    }
    sqlite3_stmt* select = nullptr;
    code = sqlite3_prepare_v2(db.Connection, "SELECT key, value FROM preferences", -1, &select, nullptr);
    if (code != SQLITE_OK) return stop(code);
    values.clear();
    while ((code = sqlite3_step(select)) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        // The byte count keeps any zero bytes inside the key; a null key becomes the empty string.
        std::string key(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
        switch (sqlite3_column_type(select, 1)) {
            case SQLITE_INTEGER:
                values.insert_or_assign(key, sqlite3_column_int64(select, 1));
                break;
            case SQLITE_TEXT: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
                values.insert_or_assign(
                    key, std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(select, 1))));
                break;
            }
            default:
                // Remembers that the key exists without its content; Flush leaves the row alone
                // unless the key is changed or everything is deleted.
                values.insert_or_assign(key, std::monostate{});
                break;
        }
    }
    sqlite3_finalize(select);
    if (code != SQLITE_DONE) return stop(code);
    if (readOnly) return Outcome::Loaded;

    code = sqlite3_prepare_v2(db.Connection, "INSERT OR REPLACE INTO preferences(key, value) VALUES(?1, ?2)", -1,
                              &db.Upsert, nullptr);
    // The second statement is prepared only if the first succeeded, so `code` keeps the first
    // failure.
    if (code == SQLITE_OK) {
        code = sqlite3_prepare_v2(db.Connection, "DELETE FROM preferences WHERE key = ?1", -1, &db.Remove, nullptr);
    }
    if (code != SQLITE_OK) return stop(code);
    return Outcome::Loaded;
}

}  // namespace Platform
