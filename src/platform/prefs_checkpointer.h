// The preferences store's checkpointer: folds the store's write-ahead log into its file on a
// thread and a database connection of its own, so that no write on the game's thread waits for a
// checkpoint or a disk sync.
//
//   auto folder = PrefsCheckpointer::Start(file, writer, error);  // `writer`: the store's connection
//   folder->FoldSoon();      Save(): fold now rather than at the next pause; returns at once
//   folder->TakeError();     a failure the thread met (once), for the caller to log
//   sqlite3_close(writer); folder.reset();   closing: the writer first, so that this connection
//                                            closes last, folds what is left and removes the log
//
// Start installs a commit hook on `writer` (SQLite's own automatic checkpoints are off from then
// on). After every commit the hook counts it, which costs a few atomic operations; it wakes the
// thread only when the thread sleeps or a limit is reached.
//
// When the thread folds:
//  - when the writes pause (no commit for kPause) and on FoldSoon: the whole log, PASSIVE, so the
//    writer never waits for it. When the fold caught up with the log, the thread also starts the
//    next log generation with a small write of its own (the file's own user_version, unchanged),
//    so that the sync of the new log's header and the log's trim to kTrimLogToBytes happen here;
//  - during a burst that does not pause: at the latest after kFoldAfterCommits commits, still
//    PASSIVE. A fold cannot catch up with a writer that never pauses, so the log cannot start
//    over by itself and would grow without end: once it holds kRestartAtFrames frames, the thread
//    restarts it, and the writer waits for that (two small disk syncs) once per kRestartAtFrames
//    commits of a nonstop burst. Should the thread get no processor time at all, the writer
//    restarts the log itself at kWriterRestartsAtFrames, so the log is bounded whatever happens.
//
// Every commit stays as durable as the writer makes it; the thread only moves committed pages
// from the log into the file. The hook runs on the writer's thread; every other call comes from
// the thread that owns this object.
//
// Depends on: SQLite, the standard library's threads.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

struct sqlite3;

namespace nb {

class PrefsCheckpointer {
  public:
    static constexpr std::chrono::milliseconds kPause{100};
    static constexpr std::uint64_t kFoldAfterCommits = 1000;
    static constexpr int kRestartAtFrames = 16384; // 1 KiB pages: a log of about 17 MB
    static constexpr int kWriterRestartsAtFrames = 2 * kRestartAtFrames;
    static constexpr int kTrimLogToBytes = 1 << 20;

    // Null (with the reason in `error`) when the second connection or the thread cannot start;
    // the writer is then left as it was.
    static std::unique_ptr<PrefsCheckpointer> Start(const std::filesystem::path& file, sqlite3* writer,
                                                    std::string& error);
    ~PrefsCheckpointer();
    PrefsCheckpointer(const PrefsCheckpointer&) = delete;
    PrefsCheckpointer& operator=(const PrefsCheckpointer&) = delete;

    void FoldSoon();
    std::optional<std::string> TakeError();

  private:
    PrefsCheckpointer(sqlite3* db, int userVersion);
    static int OnCommit(void* self, sqlite3* writer, const char* database, int logFrames);
    void Run();
    void Fold();
    void Wake();
    void Record();
    std::uint64_t Pending() const { return commits_.load() - foldedAt_.load(); }

    sqlite3* db_;
    const std::string renewal_; // the write that starts a new log generation
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;          // under mutex_
    bool foldNow_ = false;       // under mutex_
    std::string error_;          // under mutex_
    bool errorReported_ = false; // under mutex_: one failure is reported, not one per fold
    std::atomic<bool> hasError_{false};
    std::atomic<bool> sleeping_{false};
    std::atomic<std::uint64_t> commits_{0};
    std::atomic<std::uint64_t> foldedAt_{0};         // commits_ when the latest fold began
    int writerRestartsAt_ = kWriterRestartsAtFrames; // the writer's thread only
    std::optional<std::uint64_t> renewedAt_;         // the thread only: commits_ at the last renewal
    std::thread thread_;
};

// The store's busy handler: waits for the checkpointer's short-held locks by yielding the
// processor, then by sleeping, and gives up after 100 ms (a lock held by another process).
int PrefsWaitForLock(void* unused, int attempt);

} // namespace nb
