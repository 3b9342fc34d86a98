// One game per data folder: an advisory lock on the file "numbrawl.lock" in the folder, held for
// the whole run. The kernel lets it go when the process ends, however it ends (a kill included),
// so a lock is never left behind.
//
//   DataLock lock = DataLock::Take(DataDir::Get());
//   if (lock.busy()) { print lock.busy()->message; exit 2; }    another game plays on the folder
//
// The file holds the process id of the game that holds the lock, for the message. A folder that
// cannot take the file (read-only) is locked itself, the same way; where neither can be locked
// (a medium without locks) the run goes on unlocked, since nothing in such a folder can be
// written over anyway. Two games on one folder would otherwise each write their own progress over
// the other's.
//
// Depends on: the standard library, POSIX flock.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace nb {

class DataLock {
  public:
    static constexpr const char* kFileName = "numbrawl.lock";

    struct Busy {
        std::string message; // one line: which process holds the folder
    };

    static DataLock Take(const std::filesystem::path& folder);

    DataLock() = default;
    ~DataLock();
    DataLock(DataLock&& other) noexcept;
    DataLock& operator=(DataLock&& other) noexcept;
    DataLock(const DataLock&) = delete;
    DataLock& operator=(const DataLock&) = delete;

    // Set when another process holds the folder's lock.
    const std::optional<Busy>& busy() const { return busy_; }
    // Whether this run holds the lock (false when busy, or where nothing could be locked).
    bool held() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
    std::optional<Busy> busy_;
};

} // namespace nb
