// The persistent key-value preferences store: ints, floats and strings under text keys.
//
//   Prefs::SetInt("Level", 3);       Prefs::GetInt("Level", 1)         -> 3
//   Prefs::SetFloat("Score", 12.5f); Prefs::GetFloat("Score", 0)       -> 12.5
//   Prefs::SetString("PlayerName", "Ann");  Prefs::GetString("PlayerName", "Player")
//   Prefs::HasKey(k)  Prefs::DeleteKey(k)  Prefs::DeleteAll()
//   Prefs::RaiseInt("Level", 4, kMaxLevel);  the stored level only rises (kept if higher, up to the ceiling)
//   Prefs::TakeNotice()              a line for the player when saving stops or starts again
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
//  - Before SQLite opens anything, the file's header is checked against the database format and a
//    rollback journal beside it against our marks: a damaged header is moved aside like any
//    damaged file, and another database's journal is renamed "<name>-journal.foreign-<UTC time>"
//    and never played back into ours. A file holding more than our table (a trigger, a view)
//    counts as damaged.
//  - Only regular files are opened: a FIFO, a device, a socket or a folder in the place of the
//    file or one of its companions (-wal, -shm, -journal), or a path longer than SQLite takes,
//    is refused at once.
//  - A file that cannot be opened at all (refused, its folder cannot be made, no permission,
//    locked by another process) is left alone: the store then lives in memory for this run, with
//    one error line logged, and problem() says why (the game ends rather than play on unsaved).
//  - A store whose log holds writes on a medium where no shared-memory file can be made beside it
//    is read from a copy in the temporary folder, so that what the log holds is read too.
//  - A write that fails (a full disk, say) keeps the game going on the values it wrote: reads
//    give them back, one error line and one notice tell of it, and every later write (and
//    Checkpoint, and closing) tries again to write all that waits, in one transaction, with one
//    line and one notice when it lands. A file that cannot even be opened for writing for want
//    of room (a full disk) is played from, read, and opened again at the next write.
//  - A file removed while the game plays (its folder deleted) is noticed at the next write: the
//    folder and the file are made again with every value the game holds, with one warning line
//    and one notice.
//  - A value of a key's kind that does not fit it (a real, a text or a huge number where an int
//    belongs: a file edited by hand) reads as the fallback, with one warning per key.
//  - Closing (the destructor, Prefs::Close) waits for the thread's last fold: well under a
//    millisecond after play, about ten right after a long nonstop burst (removing a large log).
//    Close at exit or between scenes, not during a frame.
//
// Main thread only (the folding thread is the store's own). Depends on: SQLite, the log, the
// data folder, platform/prefs_checkpointer.h.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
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
    // Writes `value` unless the key already holds a higher value of the same kind, no higher than
    // `ceiling`: figures the game only ever raises (the level reached, the best score) never go
    // down because another process wrote a higher one meanwhile.
    void RaiseInt(std::string_view key, int value, int ceiling);
    void RaiseFloat(std::string_view key, float value, float ceiling);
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
    // False when the file could not be opened for writing and this run's values live in memory.
    bool persistent() const;
    // Why the file cannot be used at all (not read, never written); nothing when it is played
    // from, even read-only or waiting for room on the disk.
    const std::optional<std::string>& problem() const;
    // What the player should be told about saving, once: writes that fail, land again, or went
    // to a folder made again. Nothing when there is no news.
    std::optional<std::string> TakeNotice();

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
    static void RaiseInt(std::string_view key, int value, int ceiling) {
        Store().RaiseInt(key, value, ceiling);
    }
    static void RaiseFloat(std::string_view key, float value, float ceiling) {
        Store().RaiseFloat(key, value, ceiling);
    }
    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }

    // Checkpoint of the open store; does nothing when none is open.
    static void Save();
    // Closes the store (folding its log into the file); the next call opens it again.
    static void Close();
    static PrefsStore& Store();
    // The open store's notice (PrefsStore::TakeNotice); nothing when none is open.
    static std::optional<std::string> TakeNotice();
};

} // namespace nb
