#include "platform/prefs_checkpointer.h"

#include <sqlite3.h>

#include <system_error>
#include <utility>

namespace nb {
namespace {

using SteadyTime = std::chrono::steady_clock;

// The other connection holds its locks for microseconds, or for one small disk sync.
constexpr auto kYieldFor = std::chrono::milliseconds(5);
constexpr auto kGiveUpAfter = std::chrono::milliseconds(100);
// A restart holds the write lock while it waits for readers, so the writer waits as long as
// this: the thread gives up soon on a reader that stays (another process's) and tries again later.
constexpr auto kThreadGivesUpAfter = std::chrono::milliseconds(10);

bool IsContention(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

int WaitForLock(int attempt, SteadyTime::duration giveUpAfter) {
    thread_local SteadyTime::time_point since;
    const auto now = SteadyTime::now();
    if (attempt == 0) since = now;
    const auto waited = now - since;
    if (waited >= giveUpAfter) return 0;
    if (waited < kYieldFor) {
        std::this_thread::yield();
    } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return 1;
}

int ThreadWaitsForLock(void*, int attempt) { return WaitForLock(attempt, kThreadGivesUpAfter); }

} // namespace

int PrefsWaitForLock(void*, int attempt) { return WaitForLock(attempt, kGiveUpAfter); }

std::unique_ptr<PrefsCheckpointer> PrefsCheckpointer::Start(const std::filesystem::path& file,
                                                            sqlite3* writer, std::string& error) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    int userVersion = 0;
    if (rc == SQLITE_OK) {
        sqlite3_busy_handler(db, ThreadWaitsForLock, nullptr);
        sqlite3_wal_autocheckpoint(db, 0);
        // Folds sync the log before and the file after copying, as synchronous=NORMAL has them;
        // the trim applies when this connection starts a new log generation.
        const std::string settings =
            "PRAGMA synchronous=NORMAL; PRAGMA journal_size_limit=" + std::to_string(kTrimLogToBytes) + ";";
        rc = sqlite3_exec(db, settings.c_str(), nullptr, nullptr, nullptr);
    }
    if (rc == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        rc = sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &statement, nullptr);
        if (rc == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
            userVersion = sqlite3_column_int(statement, 0);
        sqlite3_finalize(statement);
    }
    if (rc != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close_v2(db);
        return nullptr;
    }
    std::unique_ptr<PrefsCheckpointer> self(new PrefsCheckpointer(db, userVersion));
    try {
        self->thread_ = std::thread(&PrefsCheckpointer::Run, self.get());
    } catch (const std::system_error& failure) {
        error = failure.what();
        return nullptr;
    }
    sqlite3_wal_hook(writer, &PrefsCheckpointer::OnCommit, self.get());
    return self;
}

PrefsCheckpointer::PrefsCheckpointer(sqlite3* db, int userVersion)
    : db_(db), renewal_("PRAGMA user_version=" + std::to_string(userVersion)) {}

PrefsCheckpointer::~PrefsCheckpointer() {
    if (thread_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }
    sqlite3_close_v2(db_); // null when the thread closed it
}

void PrefsCheckpointer::FoldSoon() {
    {
        std::lock_guard lock(mutex_);
        foldNow_ = true;
    }
    wake_.notify_one();
}

std::optional<std::string> PrefsCheckpointer::TakeError() {
    if (!hasError_.load(std::memory_order_relaxed)) return std::nullopt;
    std::lock_guard lock(mutex_);
    hasError_ = false;
    return std::exchange(error_, {});
}

int PrefsCheckpointer::OnCommit(void* context, sqlite3* writer, const char*, int logFrames) {
    auto& self = *static_cast<PrefsCheckpointer*>(context);
    const std::uint64_t pending = self.commits_.fetch_add(1) + 1 - self.foldedAt_.load();
    if (self.sleeping_.load() || pending == kFoldAfterCommits) self.Wake();
    if (logFrames >= self.writerRestartsAt_) {
        sqlite3_wal_checkpoint_v2(writer, nullptr, SQLITE_CHECKPOINT_RESTART, nullptr, nullptr);
        // A restart that another process's reader prevented is not tried on every commit.
        self.writerRestartsAt_ = logFrames + kRestartAtFrames;
    } else if (logFrames < kRestartAtFrames) {
        self.writerRestartsAt_ = kWriterRestartsAtFrames;
    }
    return SQLITE_OK;
}

void PrefsCheckpointer::Wake() {
    // Taking the lock orders this wake-up after the thread's last look at the counters, so the
    // thread cannot miss it and sleep on.
    { std::lock_guard lock(mutex_); }
    wake_.notify_one();
}

void PrefsCheckpointer::Run() {
    Fold(); // a log that a killed run left behind
    std::unique_lock lock(mutex_);
    while (!stop_) {
        sleeping_ = true;
        wake_.wait(lock, [&] { return stop_ || foldNow_ || Pending() > 0; });
        sleeping_ = false;
        // Let a burst of writes end first, unless told to fold now or the burst goes on too long.
        while (!stop_ && !foldNow_ && Pending() < kFoldAfterCommits) {
            const std::uint64_t seen = commits_.load();
            wake_.wait_for(lock, kPause, [&] { return stop_ || foldNow_ || Pending() >= kFoldAfterCommits; });
            if (commits_.load() == seen) break;
        }
        if (stop_) break;
        foldNow_ = false;
        lock.unlock();
        Fold();
        lock.lock();
    }
    lock.unlock();
    // The writer has closed, so this is the last connection: closing folds the rest of the log
    // into the file and removes it.
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

void PrefsCheckpointer::Fold() {
    const std::uint64_t startedAt = commits_.load();
    foldedAt_ = startedAt;
    int logFrames = 0;
    int folded = 0;
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &folded);
    if (rc == SQLITE_OK && logFrames >= kRestartAtFrames)
        rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_RESTART, &logFrames, &folded);
    // Caught up, with no commit since: this connection's write restarts the log, not the writer's
    // (once per generation: a log holding only the last renewal is left as it is).
    if (rc == SQLITE_OK && logFrames > 0 && folded == logFrames && commits_.load() == startedAt &&
        startedAt != renewedAt_) {
        rc = sqlite3_exec(db_, renewal_.c_str(), nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) renewedAt_ = startedAt;
    }
    if (rc != SQLITE_OK && !IsContention(rc)) Record();
}

void PrefsCheckpointer::Record() {
    std::lock_guard lock(mutex_);
    if (errorReported_) return;
    errorReported_ = true;
    error_ = sqlite3_errmsg(db_);
    hasError_ = true;
}

} // namespace nb
