/*
 * Takes the lock through the first descriptor that opens: the lock file for writing, the same file
 * read-only, then the folder itself. Take returns one of three states: held, busy with a message,
 * or neither. The open descriptor carries the lock, so a held one stays open until the object is
 * destroyed or assigned over.
 */
#include "platform/data_lock.h"

#include "platform/echo.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace nb {
namespace {

// The id written by the game that holds `fd`'s lock, if it wrote one.
std::optional<long> HolderOf(int fd) {
    char text[32] = {};
    const ssize_t n = pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) return std::nullopt;
    char* end = nullptr;
    // Parsing stops at the newline, so "4711\n" gives 4711; text without a leading number leaves
    // end at text, and no holder is named.
    const long pid = std::strtol(text, &end, 10);
    if (end == text || pid <= 0) return std::nullopt;
    return pid;
}

// Best effort: the id only names the holder in another game's message.
void WriteHolder(int fd) {
    const std::string pid = std::to_string(getpid()) + "\n";
    if (ftruncate(fd, 0) != 0) return;
    [[maybe_unused]] const ssize_t written = pwrite(fd, pid.data(), pid.size(), 0);
}

} // namespace

DataLock DataLock::Take(const std::filesystem::path& folder) {
    DataLock lock;
    const std::filesystem::path file = folder / kFileName;
    int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    const bool writable = fd >= 0;
    if (fd < 0) fd = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return lock;
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
        // Written only after winning the lock, so a losing game does not erase the holder's id.
        if (writable) WriteHolder(fd);
        lock.fd_ = fd;
        return lock;
    }
    // Other failures leave the result neither held nor busy.
    if (errno == EWOULDBLOCK) {
        const std::optional<long> holder = HolderOf(fd);
        lock.busy_ = Busy{"another numbrawl" + (holder ? " (process " + std::to_string(*holder) + ")" : "") +
                          " is playing on the data folder " + Echo(folder.string()) +
                          "; close it first, or give this one its own --data-dir"};
    }
    close(fd);
    return lock;
}

DataLock::~DataLock() {
    if (fd_ >= 0) close(fd_);
}

// The source is left with -1, so its destructor does not close the moved descriptor.
DataLock::DataLock(DataLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), busy_(std::move(other.busy_)) {}

DataLock& DataLock::operator=(DataLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        busy_ = std::move(other.busy_);
    }
    return *this;
}

} // namespace nb
