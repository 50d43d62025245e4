#pragma once

// Stored preferences: small integer and text values under string keys, kept in `preferences.db` in the user's data
// folder. Reads and writes go to memory; Flush writes only what changed, in one durable transaction, so a crash or a
// power cut leaves either all the old values or all the new ones. A flush that fails keeps its changes for the next.
//
// The file is guarded at every step: a lock file keeps a second copy of the game out of the folder, every good open
// leaves a copy beside the file (`preferences.db.bak`), and a damaged file is set aside under a new name (never
// overwritten or deleted) while that copy takes its place. A folder that cannot be written (a read-only disk or
// folder) is read and the game plays on with its values in memory; SaveProblem says so in words for the player, as
// it does while flushes fail (a full disk).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace Platform {

class Preferences {
public:
    /// The outcome of Open: true when the folder is ours, otherwise a sentence that can be shown to the player.
    struct OpenResult {
        std::string Failure;
        explicit operator bool() const { return Failure.empty(); }
    };

    Preferences();
    /// Flushes and lets the folder go.
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    /// Takes the folder (creating it if needed) and reads its values. Until a successful Open the values live in
    /// memory only. A folder that can be read but not written opens read-only: its values are read, nothing is
    /// ever written there, and SaveProblem tells why. Opening again first closes the folder that is open.
    OpenResult Open(const std::filesystem::path& folder);
    /// Flushes and lets the folder go; the values stay readable in memory.
    void Close();
    bool IsOpen() const { return static_cast<bool>(database); }
    /// Open, but on a folder that cannot be written: every flush keeps its changes and returns false.
    bool IsReadOnly() const { return readOnly; }
    const std::filesystem::path& Folder() const { return folder; }

    /// The value, or the default when the key is absent or holds text.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    /// The value, or the default when the key is absent or holds an integer.
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    /// Every key with its integer or text value (a value of another type found in the file is left out).
    std::map<std::string, std::variant<std::int64_t, std::string>> Snapshot() const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Writes what changed since the last good flush. False (and one logged line) when it could not; the changes are
    /// kept and go with the next flush. A store that is not open has nothing to write and returns true.
    bool Flush();
    /// Called after every flush that wrote something, once it is on the disk (for a backup, or a test that stops
    /// the game there).
    std::function<void()> OnFlushed;

    /// True when something changed that no flush has written yet.
    bool HasUnflushedChanges() const { return clearAll || !changed.empty(); }

    /// Why the player's progress is not reaching the disk, as a sentence to show them: the folder is read-only, or
    /// the last flush failed (the disk is full). Empty while saving works; a good flush clears it.
    const std::string& SaveProblem() const { return saveProblem; }

private:
    /// Integer, text, or a value of another type found in the file (kept, but read as the default).
    using Value = std::variant<std::int64_t, std::string, std::monostate>;
    struct Database;

    OpenResult OpenLocked();
    /// The folder can be read but not written: its values are read without a lock, and none is ever written.
    OpenResult OpenReadOnly(const std::string& reason);
    /// After reading the file: what was set or deleted in memory before the open wins over it.
    void KeepPending(std::map<std::string, Value, std::less<>>& pending);
    void MarkChanged(std::string_view key);

    std::filesystem::path folder;
    std::unique_ptr<Database> database;
    std::map<std::string, Value, std::less<>> values;
    /// Keys set or deleted since the last good flush.
    std::set<std::string, std::less<>> changed;
    /// DeleteAll was called since the last good flush: the table is emptied before the changed keys are written.
    bool clearAll = false;
    bool readOnly = false;
    std::string saveProblem;
};

}  // namespace Platform
