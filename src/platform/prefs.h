// The persistent key-value preferences store: ints, floats and strings under text keys.
//
//   Prefs::SetInt("Level", 3);       Prefs::GetInt("Level", 1)         -> 3
//   Prefs::SetFloat("Score", 12.5f); Prefs::GetFloat("Score", 0)       -> 12.5
//   Prefs::SetString("PlayerName", "Ann");  Prefs::GetString("PlayerName", "Player")
//   Prefs::HasKey(k)  Prefs::DeleteKey(k)  Prefs::DeleteAll()
//   Prefs::Save();                   between scenes: fold the log into the file soon; returns at once
//   Prefs::Close();                  at exit: folds the log into the file, removes it, waits for that
//
// `Prefs` is the process's store, the file "prefs.sqlite" in DataDir::Get(), opened on first
// use and reopened after DataDir::Set. `PrefsStore` is one store on a given file, for tests and
// tools.
//
// Guarantees:
//  - Every Set and Delete is committed before it returns: a process killed right after loses
//    nothing. Writes never wait for a checkpoint or a disk sync: a thread of the store's own
//    folds the log into the file when the writes pause, during a long burst at the latest
//    every 1,000 writes, and when Save asks (prefs_checkpointer.h tells the details).
//  - One kind per key: a Set replaces the key's value and kind. Reading a key with another
//    kind's getter returns the fallback (an int is not read as a float or the other way round),
//    and so does a value whose type does not fit its kind (a file edited by hand).
//  - Keys and values are stored verbatim (any bytes, quotes and SQL keywords included); floats
//    come back exactly, and NaN as NaN.
//  - A file is examined through a read-only connection before anything of ours writes to it (only
//    SQLite's own rollback of a write that a killed run cut off comes first). One that is not a
//    readable store (not a database, damaged, another program's) is renamed, exactly as found, to
//    "<name>.damaged-<UTC time>" (never deleted), the store starts empty, and one warning line is
//    logged. A run killed at any instant of the first run's setup leaves a file the next run sets
//    up again.
//  - A store that can be read but not written (a read-only file, folder or medium) is read: the
//    run plays on with its values and keeps its own writes in memory, and one warning line says
//    that progress will not be saved.
//  - A file that cannot be opened at all (its folder cannot be made, no permission, locked by
//    another process) is left alone: the store then lives in memory for this run, with one
//    error line logged.
//  - A write that fails (disk full) logs one error and leaves the stored value as it was.
//  - Closing (the destructor, Prefs::Close) waits for the thread's last fold: well under a
//    millisecond after play, about ten right after a long nonstop burst (removing a large log).
//    Close at exit or between scenes, not during a frame.
//
// Main thread only (the folding thread is the store's own). Depends on: SQLite, the log, the
// data folder, platform/prefs_checkpointer.h.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace nb {

class PrefsStore {
  public:
    static constexpr const char* kFileName = "prefs.sqlite";

    explicit PrefsStore(const std::filesystem::path& file);
    ~PrefsStore(); // folds the log into the file, then closes
    PrefsStore(PrefsStore&&) noexcept;
    PrefsStore& operator=(PrefsStore&&) noexcept;
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Asks the store's thread to fold the write-ahead log into the file now, not at the next
    // pause in the writes. Returns at once.
    void Checkpoint();

    const std::filesystem::path& file() const;
    // False when the file could not be opened and this run's values live in memory only.
    bool persistent() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

class Prefs {
  public:
    static void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
    static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
    static void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
    static int GetInt(std::string_view key, int fallback = 0) { return Store().GetInt(key, fallback); }
    static float GetFloat(std::string_view key, float fallback = 0) {
        return Store().GetFloat(key, fallback);
    }
    static std::string GetString(std::string_view key, std::string_view fallback = {}) {
        return Store().GetString(key, fallback);
    }
    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }

    // Checkpoint of the open store; does nothing when none is open.
    static void Save();
    // Closes the store (folding its log into the file); the next call opens it again.
    static void Close();
    static PrefsStore& Store();
};

} // namespace nb
