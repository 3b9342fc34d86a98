/*
 * Checks a preferences store that keeps its values in SQLite: what it reads back, what it does
 * with damaged, locked, foreign or read-only files, and what survives failed writes and killed
 * processes. The fixture gives each test its own folder and gathers log lines in `logged`, whose
 * exact count many tests compare. Tests usually write through a store in an inner scope, so that
 * it is closed, then reopen the file or read its raw bytes. Crashes and lost permissions are
 * played out in forked children that report through a pipe or their exit status. Full disks, syncs
 * and file changes are observed through a WatchedVfs, declared before the store it watches.
 */
#include "platform/prefs.h"

#include "platform/data_dir.h"
#include "platform/log.h"
#include "platform/prefs_checkpointer.h"
#include "platform/watched_vfs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace nb {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, because the iterator over a failed stream
// is already at its end.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The stream is a temporary, so it is flushed and closed by the end of the statement and a caller
// may open the file at once.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

std::vector<fs::path> DamagedCopies(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        // `rfind(prefix, 0) == 0` means "starts with". A database moved aside may have its log and
        // shared memory beside it under the same prefix; skipping those makes one damaged database
        // count as one.
        if (name.rfind("prefs.sqlite.damaged-", 0) == 0 && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos) {
            found.push_back(entry.path());
        }
    }
    return found;
}

// A fresh folder per test, quiet stderr, and the log lines the store writes.
class PrefsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so this has to be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/nb_prefs_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        file = dir / PrefsStore::kFileName;
        Log::SetEchoToStderr(false);
    }
    // The process-wide store is closed before its folder is removed, and the data folder is reset
    // so that the next test does not start out pointing at a deleted path.
    void TearDown() override {
        Prefs::Close();
        DataDir::Reset();
        Log::SetEchoToStderr(true);
        fs::remove_all(dir);
    }

    fs::path dir;
    fs::path file;
    std::vector<LogMessage> logged;
    // Declared after `logged` on purpose: members are destroyed in reverse order, so the
    // subscription ends before the vector its callback writes to.
    ScopedLogSubscription recorder{[this](const LogMessage& m) { logged.push_back(m); }};
};

// Every key is read through all three getters, so a row checks both the matching kind and the two
// that must not convert.
TEST_F(PrefsTest, EachKeyHoldsOneKindAndOtherGettersReturnTheFallback) {
    PrefsStore store(file);
    ASSERT_TRUE(store.persistent());
    store.SetInt("i", -7);
    store.SetFloat("f", 0.1f);
    store.SetString("s", "text");
    store.SetString("empty", "");
    store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());

    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        std::string asString;
    };
    // The fallbacks 99, 99.0f and "fb" differ from every stored value, so a fallback cannot pass
    // for a real read. Key "f", for example, must give 99 as an int, not 0 from truncating 0.1.
    const Case cases[] = {
        {"i", -7, 99.0f, "fb"},   {"f", 99, 0.1f, "fb"},        {"s", 99, 99.0f, "text"},
        {"empty", 99, 99.0f, ""}, {"missing", 99, 99.0f, "fb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(store.GetInt(c.key, 99), c.asInt);
        EXPECT_EQ(store.GetFloat(c.key, 99.0f), c.asFloat); // exact: floats come back bit for bit
        EXPECT_EQ(store.GetString(c.key, "fb"), c.asString);
        EXPECT_EQ(store.HasKey(c.key), std::string(c.key) != "missing");
    }
    // NaN is checked apart from the table because it compares unequal even to itself, so EXPECT_EQ
    // could not pass.
    EXPECT_TRUE(std::isnan(store.GetFloat("nan", 1.0f)));

    store.SetString("i", "now a string"); // a Set replaces the kind too
    EXPECT_EQ(store.GetInt("i", 99), 99);
    EXPECT_EQ(store.GetString("i"), "now a string");
}

// Builds a database in `file` through SQLite itself, for files the store did not write.
void MakeDatabase(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    // A failed ASSERT returns only from this helper, not from the calling test, which then carries
    // on with the failure recorded. ASSERT also needs the function to return void.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// A file edited by hand can hold a value of another type than its key's kind.
TEST_F(PrefsTest, ValueOfAnotherTypeThanItsKindReadsAsTheFallback) {
    {
        // This store is closed before the loop, so each UPDATE below works on a file that no store
        // holds open.
        PrefsStore store(file);
        store.SetInt("int", 1);
        store.SetFloat("float", 1.0f);
        store.SetString("string", "s");
        store.SetFloat("whole", 12.0f);
    }
    struct Case {
        const char* key;
        const char* value; // as an SQL literal
    };
    // The literals cover SQLite's other storage classes: '12' is text, 2.5 a real, x'0C' a blob.
    // The rows count on the value column keeping the type it is given; if the column turned '12'
    // into the number 12, the first row would no longer test a mismatch. Each UPDATE changes the
    // value alone, so the key's kind stays as first written.
    const Case cases[] = {
        {"int", "'12'"}, {"int", "2.5"},     {"int", "NULL"},  {"int", "x'0C'"},      {"float", "'1.5'"},
        {"float", "7"},  {"float", "x'01'"}, {"string", "42"}, {"string", "x'6869'"}, {"string", "NULL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value);
        MakeDatabase(
            file,
            ("UPDATE prefs SET value = " + std::string(c.value) + " WHERE key = '" + c.key + "'").c_str());
        PrefsStore store(file);
        EXPECT_EQ(store.GetInt(c.key, 99), 99);
        EXPECT_EQ(store.GetFloat(c.key, 99.0f), 99.0f);
        EXPECT_EQ(store.GetString(c.key, "fb"), "fb");
    }
    EXPECT_EQ(PrefsStore(file).GetFloat("whole", 99.0f), 12.0f); // a whole float is still a float
}

// The child writes numbered keys and reports each number over a pipe; the parent kills it in
// mid-run and then expects every reported key to be in the file.
TEST_F(PrefsTest, AcknowledgedWritesSurviveTheWriterBeingKilled) {
    int acks[2];
    ASSERT_EQ(pipe(acks), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(acks[0]);
        PrefsStore store(file);
        for (int i = 0; i < 1000000; ++i) {
            store.SetInt("key" + std::to_string(i), i);
            // The number is sent only after SetInt has returned, so each one in the pipe stands
            // for a write the store has already accepted. Sending it earlier would make the check
            // below demand more than was promised.
            if (write(acks[1], &i, sizeof i) != sizeof i) _exit(2);
        }
        _exit(0);
    }
    // The parent must drop its own copy of the write end, or the draining loop below would wait
    // for ever instead of seeing end of file.
    close(acks[1]);
    int last = -1;
    while (last < 300 && read(acks[0], &last, sizeof last) == sizeof last) {
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // The child may have reported more writes between the last read and its death. Draining the
    // pipe moves `last` up to the final acknowledged one, so those are checked as well.
    for (int i; read(acks[0], &i, sizeof i) == sizeof i;)
        last = i;
    close(acks[0]);
    // Proves that the child died from the signal. Had it finished or left with exit code 2, the
    // test would say nothing about a kill in mid-write.
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_GE(last, 300);

    PrefsStore store(file);
    ASSERT_TRUE(store.persistent());
    for (int i = 0; i <= last; ++i)
        ASSERT_EQ(store.GetInt("key" + std::to_string(i), -1), i);
    // Recovering after a kill is ordinary work for the store, so it must not log anything, not
    // even a warning.
    EXPECT_TRUE(logged.empty());
}

// A store with Level 4 whose byte `at` is flipped.
void StoreWithFlippedByte(const fs::path& file, std::size_t at) {
    { PrefsStore(file).SetInt("Level", 4); }
    std::string bytes = ReadBytes(file);
    // Inverts all eight bits, so the byte is sure to change: 0x01, for example, becomes 0xFE.
    bytes[at] = char(~bytes[at]);
    WriteBytes(file, bytes);
}

// Each of these is moved aside as found, including the damage SQLite itself would open (a header
// it reads as read-only or as of an unknown format, extra schema objects).
TEST_F(PrefsTest, UnreadableFileIsMovedAsideAndTheStoreStartsEmpty) {
    struct Case {
        const char* name;
        void (*make)(const fs::path&);
    };
    const Case cases[] = {
        {"garbage bytes", [](const fs::path& f) { WriteBytes(f, std::string(5000, '\x5a')); }},
        {"another program's database", [](const fs::path& f) { MakeDatabase(f, "CREATE TABLE t(x);"); }},
        {"our marks over a table of another shape",
         [](const fs::path& f) {
             // Sets the application id and version so that only the shape of the table can give
             // the file away.
             MakeDatabase(f, "PRAGMA application_id=1851945574; PRAGMA user_version=1;"
                             "CREATE TABLE prefs (key TEXT, value);");
         }},
        {"a newer store version",
         [](const fs::path& f) {
             { PrefsStore(f).SetInt("Level", 4); }
             MakeDatabase(f, "PRAGMA user_version=9;");
         }},
        {"the file format's write version flipped (header byte 18)",
         [](const fs::path& f) { StoreWithFlippedByte(f, 18); }},
        {"the schema format flipped (header byte 47)",
         [](const fs::path& f) { StoreWithFlippedByte(f, 47); }},
        {"our table with a trigger that wipes it",
         [](const fs::path& f) {
             { PrefsStore(f).SetInt("Level", 4); }
             // With this trigger in place an insert would report success and the row would be gone
             // at once, so the store would lose its values without an error.
             MakeDatabase(f, "CREATE TRIGGER wipe AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END;");
         }},
        {"our table with a view",
         [](const fs::path& f) {
             { PrefsStore(f).SetInt("Level", 4); }
             MakeDatabase(f, "CREATE VIEW v AS SELECT * FROM prefs;");
         }},
        {"damaged pages",
         [](const fs::path& f) {
             {
                 PrefsStore store(f);
                 // 400 values of 100 characters are at least 40,000 bytes, well above the three
                 // times 4096 asserted below, so the overwritten range lies inside the file.
                 for (int i = 0; i < 400; ++i)
                     store.SetString("key" + std::to_string(i), std::string(100, 'v'));
             }
             std::string bytes = ReadBytes(f);
             ASSERT_GT(bytes.size(), 3u * 4096);
             // Overwrites bytes 4196 to 7195 and leaves the start of the file whole, so looking at
             // the header alone would not reveal the damage.
             bytes.replace(4096 + 100, 3000, std::string(3000, '\xff'));
             WriteBytes(f, bytes);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets an empty folder, so the count of damaged copies below belongs to this
        // case alone.
        fs::remove_all(dir);
        fs::create_directories(dir);
        c.make(file);
        const std::string original = ReadBytes(file);
        logged.clear();
        {
            PrefsStore store(file);
            EXPECT_TRUE(store.persistent());
            EXPECT_FALSE(store.HasKey("Level"));
            EXPECT_FALSE(store.HasKey("key1"));
            store.SetInt("Level", 2);
        }
        const auto copies = DamagedCopies(dir);
        ASSERT_EQ(copies.size(), 1u);
        // The copy must match byte for byte: the store may not repair, fold or otherwise touch a
        // file before it moves it aside.
        EXPECT_EQ(ReadBytes(copies[0]), original);
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_EQ(logged[0].kind, LogKind::Warning);
        EXPECT_NE(logged[0].text.find(copies[0].string()), std::string::npos) << logged[0].text;
        EXPECT_EQ(logged[0].text.find('\n'), std::string::npos) << logged[0].text;
        // The replacement must itself be accepted on the next opening. The line count staying at
        // one shows that no second move or warning took place.
        EXPECT_EQ(PrefsStore(file).GetInt("Level"), 2);
        EXPECT_EQ(logged.size(), 1u);
    }
}

// Two ways for opening to fail without damage: a lock held by another connection, and a path that
// runs through a plain file as if it were a folder. The store has to report an error, keep values
// for the run and leave the disk as it was.
TEST_F(PrefsTest, FileThatCannotBeOpenedIsLeftAloneAndTheRunGoesOnInMemory) {
    // Locked by another connection: busy is not damage.
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; CREATE TABLE t(x);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    const fs::path notAFolder = dir / "plain-file";
    WriteBytes(notAFolder, "x");

    for (const fs::path& target : {file, notAFolder / PrefsStore::kFileName}) {
        SCOPED_TRACE(target.string());
        logged.clear();
        PrefsStore store(target);
        EXPECT_FALSE(store.persistent());
        store.SetInt("Level", 3);
        EXPECT_EQ(store.GetInt("Level"), 3);
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_EQ(logged[0].kind, LogKind::Error);
    }
    // The transaction stays open until here, so the lock holds for the whole loop; closing the
    // connection rolls it back.
    sqlite3_close(holder);
    EXPECT_TRUE(DamagedCopies(dir).empty());
}

TEST_F(PrefsTest, SqlLookingKeysAndValuesAreStoredVerbatim) {
    // The length 10 is given for the text with a zero byte because the plain constructor would
    // stop at that byte and yield "nul". The last check of the test, that no key "nul" exists,
    // shows that the store does not cut the key there either.
    const std::string texts[] = {
        "'); DROP TABLE prefs; --",     "\" OR 1=1 --", "%_*?", "?1",
        std::string("nul\0inside", 10), "Grüße, 名前",  "",
    };
    {
        PrefsStore store(file);
        for (const std::string& t : texts)
            store.SetString(t, t + "|value");
        store.SetInt("plain", 1);
    }
    PrefsStore store(file);
    for (const std::string& t : texts)
        EXPECT_EQ(store.GetString(t, "missing"), t + "|value");
    EXPECT_EQ(store.GetInt("plain"), 1);
    EXPECT_FALSE(store.HasKey("nul"));
}

// Each step runs on a newly opened store, so the deletions are read from the file and not from
// values held in memory. Deleting a key that was never set is allowed and changes nothing.
TEST_F(PrefsTest, DeleteKeyAndDeleteAllLastAcrossReopening) {
    {
        PrefsStore store(file);
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.SetInt("c", 3);
        store.DeleteKey("a");
        store.DeleteKey("never set");
    }
    {
        PrefsStore store(file);
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_EQ(store.GetInt("b"), 2);
        store.DeleteAll();
    }
    PrefsStore store(file);
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_FALSE(store.HasKey("c"));
    store.SetInt("b", 5);
    EXPECT_EQ(store.GetInt("b"), 5);
}

// Nobody reopens the store by hand here: after DataDir::Set the next call through Prefs works on
// the new folder. A read is enough to create the folder and its database, as the check after
// GetInt shows.
TEST_F(PrefsTest, ProcessStoreFollowsTheDataFolder) {
    const fs::path other = dir / "other";
    DataDir::Set(dir);
    Prefs::SetInt("Level", 7);
    EXPECT_TRUE(fs::exists(file));

    DataDir::Set(other);
    EXPECT_EQ(Prefs::GetInt("Level", 1), 1);
    EXPECT_TRUE(fs::exists(other / PrefsStore::kFileName));

    DataDir::Set(dir);
    EXPECT_EQ(Prefs::GetInt("Level", 1), 7);
    Prefs::Save();
    // The process-wide store is closed first, so the value is then read by a separate store
    // straight from the file.
    Prefs::Close();
    EXPECT_EQ(PrefsStore(file).GetInt("Level"), 7);
}

// Waits for `condition` with a generous deadline (for work of the store's own thread); false if
// it never came true.
bool Eventually(const std::function<bool()>& condition) {
    // The steady clock keeps the deadline independent of changes to the system time. The condition
    // is tested before the deadline, so one that comes true during the last sleep still counts.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// The int under `key` in a copy of the database file alone, without the log beside it: what has
// been folded into the file so far.
std::optional<int> FoldedInt(const fs::path& file, const char* key) {
    const fs::path copy = file.parent_path() / "folded-copy.sqlite";
    // Opening an earlier copy can leave a log or shared memory under these names, and SQLite would
    // read such a log together with the new copy.
    for (const char* suffix : {"", "-wal", "-shm"})
        fs::remove(copy.string() + suffix);
    WriteBytes(copy, ReadBytes(file));
    sqlite3* db = nullptr;
    std::optional<int> value;
    sqlite3_stmt* statement = nullptr;
    // A copy that does not open, has no such table or lacks the key gives nullopt, not a test
    // failure, so callers can poll while folding is under way.
    if (sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &statement, nullptr) ==
            SQLITE_OK) {
        sqlite3_bind_text(statement, 1, key, -1, SQLITE_STATIC);
        if (sqlite3_step(statement) == SQLITE_ROW) value = sqlite3_column_int(statement, 0);
    }
    // The statement has to go before the connection, which would otherwise refuse to close. Both
    // calls accept null, so this clean-up also serves the paths where opening or preparing failed.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return value;
}

// Once the store is open, every write stays on the writer's thread, but no checkpoint does: the
// store's own thread folds the log after a pause, on Save and at close, and only it syncs the
// database file.
TEST_F(PrefsTest, CheckpointsRunOnTheStoresOwnThreadOnly) {
    const auto writer = std::this_thread::get_id();
    // Syncs made while the store is being opened happen before this is set and are not counted.
    // The flag and counters are atomic because the callback runs on whichever thread does the
    // sync.
    std::atomic<bool> open{false};
    std::atomic<int> writerSyncs{0};
    std::atomic<int> otherSyncs{0};
    test::WatchedVfs vfs({.onSync = [&](test::WatchedVfs::File kind) {
        if (open && kind == test::WatchedVfs::File::Database)
            ++(std::this_thread::get_id() == writer ? writerSyncs : otherSyncs);
    }});
    const int writes = static_cast<int>(PrefsCheckpointer::kFoldAfterCommits) * 3;
    auto store = std::make_unique<PrefsStore>(file);
    ASSERT_TRUE(store->persistent());
    open = true;
    for (int i = 0; i < writes; ++i)
        store->SetInt("key" + std::to_string(i % 10), i);
    // key9 holds the last write only if `writes` is a multiple of 10: the last index is writes -
    // 1, and its remainder by 10 has to be 9. Keep that in mind when changing the factor or the
    // number of keys.
    EXPECT_TRUE(Eventually([&] { return FoldedInt(file, "key9") == writes - 1; }))
        << "no fold after the pause";
    store->SetInt("saved", 1);
    store->Checkpoint();
    EXPECT_TRUE(Eventually([&] { return FoldedInt(file, "saved") == 1; })) << "no fold after Save";
    store->SetInt("closed", 1);
    // Closing has to wait for the final fold: right after it the value is in the file itself and
    // the log is gone, with no polling.
    store.reset();
    EXPECT_EQ(FoldedInt(file, "closed"), 1);
    EXPECT_FALSE(fs::exists(file.string() + "-wal"));
    EXPECT_EQ(writerSyncs, 0);
    EXPECT_GT(otherSyncs, 0);
    EXPECT_TRUE(logged.empty());
}

// A fold cannot catch up with a writer that never pauses; the log must not grow for ever.
TEST_F(PrefsTest, NonstopBurstKeepsTheLogBounded) {
    // A frame of SQLite's log is one page, here 1024 bytes, plus a 24-byte frame header. The 16
    // extra frames in the bound leave room for a commit that crosses the limit.
    constexpr int kFrameBytes = 1024 + 24;
    constexpr std::uintmax_t kBound =
        (PrefsCheckpointer::kWriterRestartsAtFrames + 16) * std::uintmax_t{kFrameBytes};
    // Each commit adds at least one frame, so this many writes run past the point at which the
    // writer itself has to restart the log.
    const int writes = PrefsCheckpointer::kWriterRestartsAtFrames + PrefsCheckpointer::kRestartAtFrames / 2;
    std::uintmax_t largest = 0;
    {
        PrefsStore store(file);
        for (int i = 0; i < writes; ++i) {
            store.SetInt("key" + std::to_string(i % 10), i);
            if (i % 256 == 0) {
                std::error_code error;
                // With an error code, file_size does not throw but returns the largest uintmax_t
                // on failure. A missing log would therefore break the bound below and not pass
                // unnoticed.
                largest = std::max(largest, fs::file_size(file.string() + "-wal", error));
            }
        }
    }
    EXPECT_LE(largest, kBound);
    PrefsStore store(file);
    // Ten consecutive indexes have ten different remainders, so the last ten writes are exactly
    // the final values of the ten keys.
    for (int i = writes - 10; i < writes; ++i)
        EXPECT_EQ(store.GetInt("key" + std::to_string(i % 10)), i);
}

// Kills a first run before each of its changes to the files in turn (the folds of the store's
// thread included): whatever the first run left, the next run uses it as a store.
TEST_F(PrefsTest, FirstRunKilledBeforeAnyChangeLeavesAFileTheNextRunAccepts) {
    // The round with killAt 1 dies before the first change, the next before the second, and so on.
    // The loop ends with the first child that finishes by itself, as it then made fewer changes
    // than killAt; the limit of 500 stops a child that keeps being killed.
    for (int killAt = 1;; ++killAt) {
        ASSERT_LT(killAt, 500) << "the first run never ended by itself";
        fs::remove_all(dir);
        fs::create_directories(dir);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::atomic<int> changes{0}; // the store's thread changes files too
            test::WatchedVfs vfs({.onChange = [&](test::WatchedVfs::File) {
                // SIGKILL cannot be caught, so no destructor or exit handler tidies up, and the
                // files stay as they were just before this change.
                if (++changes == killAt) raise(SIGKILL);
            }});
            PrefsStore store(file);
            _exit(store.persistent() ? 0 : 3);
        }
        int status = 0;
        waitpid(child, &status, 0);
        SCOPED_TRACE("killed before change " + std::to_string(killAt));
        logged.clear();
        {
            PrefsStore store(file);
            EXPECT_TRUE(store.persistent());
            store.SetInt("Level", 2);
        }
        EXPECT_EQ(PrefsStore(file).GetInt("Level"), 2);
        EXPECT_TRUE(DamagedCopies(dir).empty());
        // Any log line fails the round, warnings included: an interrupted first run must look like
        // an ordinary start.
        for (const LogMessage& m : logged)
            ADD_FAILURE() << m.text;
        if (!WIFSIGNALED(status)) {
            EXPECT_EQ(WEXITSTATUS(status), 0);
            break;
        }
    }
}

// Runs `body` in a child process as a user without write access to root's files (nobody, when
// the tests run as root); returns what the child said went wrong, empty when nothing did.
std::string RunUnprivileged(const std::function<std::string()>& body) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return "no pipe";
    const pid_t child = fork();
    if (child < 0) return "no fork";
    if (child == 0) {
        close(pipeEnds[0]);
        constexpr uid_t kNobody = 65534;
        // The group is given up before the user, because a process that is no longer root may not
        // change its group. If either call fails the body is not run and the reason is reported
        // instead.
        std::string failure = geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)
                                  ? "cannot become an unprivileged user"
                                  : body();
        // _exit keeps the child from running the parent's exit handlers and the rest of the test
        // program. An empty message writes zero bytes, which still counts as success.
        _exit(write(pipeEnds[1], failure.data(), failure.size()) < 0 ? 2 : 0);
    }
    close(pipeEnds[1]);
    std::string said;
    char chunk[512];
    // The pipe is read to its end before waitpid, so a child with a long message cannot block on a
    // full pipe while the parent waits for it to exit.
    for (ssize_t n; (n = read(pipeEnds[0], chunk, sizeof chunk)) > 0;)
        said.append(chunk, static_cast<std::size_t>(n));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // Without this a child that crashed before writing would return an empty string, which means
    // success.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) said += " (the child failed)";
    return said;
}

// The file is prepared with full rights, then modes and ownership are narrowed and the store is
// opened in an unprivileged child. Values must be readable, the child's own write must last for
// its run, and the file must not change.
TEST_F(PrefsTest, ReadOnlyStoreIsReadAndSaysOnceThatProgressWillNotBeSaved) {
    // Whose the file is and what the folder allows, as seen by the unprivileged child.
    struct Case {
        const char* name;
        bool fileWritable;
        bool folderWritable;
    };
    const Case cases[] = {
        {"a read-only file in a folder that may not be written", false, false},
        {"a read-only file in a folder that may be written", false, true},
        {"a writable file in a folder that may not be written", true, false},
    };
    const bool root = geteuid() == 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        {
            PrefsStore store(file);
            store.SetInt("Level", 4);
            store.SetString("PlayerName", "Ann");
        }
        const std::string original = ReadBytes(file);
        // Mode 0644 lets only the owner write. When the tests run as root the child becomes
        // another user, so the file has to be handed to that user for this case.
        if (root && c.fileWritable) {
            ASSERT_EQ(chown(file.c_str(), 65534, 65534), 0);
        }
        chmod(file.c_str(), c.fileWritable ? 0644 : 0444);
        // As root, 0755 already keeps the child out, since it does not own the folder. Otherwise
        // the child is the owner, and write permission has to be taken away with 0555.
        chmod(dir.c_str(), c.folderWritable ? 0777 : (root ? 0755 : 0555));

        const std::string failure = RunUnprivileged([&]() -> std::string {
            // The child starts with a copy of the parent's log lines, and what it logs never
            // reaches the parent. So it clears its copy, counts the lines itself and returns any
            // complaint as text.
            logged.clear();
            PrefsStore store(file);
            if (store.persistent()) return "the store says it keeps its values";
            if (store.GetInt("Level") != 4 || store.GetString("PlayerName") != "Ann")
                return "the stored values were not read";
            store.SetInt("Level", 5);
            if (store.GetInt("Level") != 5) return "the run's own write was not kept for the run";
            if (logged.size() != 1 || logged[0].kind != LogKind::Warning)
                return std::to_string(logged.size()) + " log lines";
            if (logged[0].text.find("progress will not be saved") == std::string::npos) return logged[0].text;
            return "";
        });
        // Gives the owner write permission back, without which the next round and TearDown could
        // not empty the folder.
        chmod(dir.c_str(), 0755);
        EXPECT_EQ(failure, "");
        EXPECT_EQ(ReadBytes(file), original);
        EXPECT_TRUE(DamagedCopies(dir).empty());
    }
}

// A disk that fills while the game plays: every write after it fails, the game reads its own
// values back, is told once, and all of it lands in one go once the disk takes writes again.
TEST_F(PrefsTest, WritesThatFailAreKeptAndLandWhenTheDiskTakesThemAgain) {
    std::atomic<bool> full{false};
    // Only writes to the log fail, and only while `full` is set, so the store opens normally and
    // its first three values reach the disk.
    test::WatchedVfs vfs(
        {.full = [&](test::WatchedVfs::File f) { return full && f == test::WatchedVfs::File::Log; }});
    {
        PrefsStore store(file);
        store.SetInt("Level", 2);
        store.SetString("PlayerName", "Ann");
        store.SetInt("Gone", 1);
        ASSERT_TRUE(logged.empty());
        ASSERT_FALSE(store.TakeNotice());

        full = true;
        store.SetInt("Level", 3);
        store.RaiseInt("Best", 40, 100);
        store.RaiseInt("Best", 30, 100); // lower: the waiting 40 stays
        store.DeleteKey("Gone");
        store.SetFloat("Score", 12.5f);
        EXPECT_EQ(store.GetInt("Level"), 3) << "the game plays on with what it wrote";
        EXPECT_EQ(store.GetInt("Best"), 40);
        EXPECT_FALSE(store.HasKey("Gone"));
        EXPECT_EQ(store.GetString("PlayerName"), "Ann");
        EXPECT_EQ(store.GetFloat("Score"), 12.5f);
        ASSERT_EQ(logged.size(), 1u) << "told once, not once per write";
        EXPECT_EQ(logged[0].kind, LogKind::Error);
        EXPECT_NE(logged[0].text.find("database or disk is full"), std::string::npos) << logged[0].text;
        const auto told = store.TakeNotice();
        ASSERT_TRUE(told);
        EXPECT_NE(told->find("cannot be saved"), std::string::npos) << *told;
        EXPECT_FALSE(store.TakeNotice()) << "a notice is taken once";
        // A second store on the same file still sees 2: the 3 lives only in the memory of the
        // first.
        EXPECT_EQ(PrefsStore(file).GetInt("Level"), 2) << "nothing of it reached the file yet";

        full = false;
        // One successful write brings along everything that waited. Level goes straight from 2 to
        // 4 in the file, Best arrives as 40, Score as 12.5, and Gone is removed; the reopened
        // store below checks all of them.
        store.SetInt("Level", 4);
        ASSERT_EQ(logged.size(), 2u);
        EXPECT_EQ(logged[1].kind, LogKind::Log);
        const auto again = store.TakeNotice();
        ASSERT_TRUE(again);
        EXPECT_NE(again->find("saved again"), std::string::npos) << *again;
    }
    PrefsStore store(file);
    EXPECT_EQ(store.GetInt("Level"), 4);
    EXPECT_EQ(store.GetInt("Best"), 40);
    EXPECT_FALSE(store.HasKey("Gone"));
    EXPECT_EQ(store.GetFloat("Score"), 12.5f);
    EXPECT_EQ(store.GetString("PlayerName"), "Ann");
}

// What waited is written when the store closes (at exit), if the disk takes it then; a DeleteAll
// that waited goes first.
TEST_F(PrefsTest, WhatWaitsIsWrittenAtCloseAndADeleteAllThatWaitedGoesFirst) {
    std::atomic<bool> full{false};
    test::WatchedVfs vfs(
        {.full = [&](test::WatchedVfs::File f) { return full && f == test::WatchedVfs::File::Log; }});
    {
        PrefsStore store(file);
        store.SetInt("Old", 1);
        full = true;
        store.DeleteAll();
        store.SetInt("New", 2);
        EXPECT_FALSE(store.HasKey("Old"));
        // No write follows, so closing the store at the end of this scope is the only occasion for
        // the waiting changes to land.
        full = false;
    }
    PrefsStore store(file);
    EXPECT_FALSE(store.HasKey("Old"));
    EXPECT_EQ(store.GetInt("New"), 2);
}

// The last argument of a raise is a ceiling, 100 here. A stored 9 beats a raise to 5, but a stored
// 1000 lies above the ceiling and is replaced by 5.
TEST_F(PrefsTest, ARaisedFigureNeverGoesDownButDamageAndOtherKindsAreReplaced) {
    struct Case {
        const char* name;
        std::function<void(PrefsStore&)> stored;
        int raised;
        int expected;
    };
    const Case cases[] = {
        {"a higher value stays", [](PrefsStore& s) { s.SetInt("k", 9); }, 5, 9},
        {"a lower value is raised", [](PrefsStore& s) { s.SetInt("k", 3); }, 5, 5},
        {"nothing stored", [](PrefsStore&) {}, 5, 5},
        {"past the ceiling is damage", [](PrefsStore& s) { s.SetInt("k", 1000); }, 5, 5},
        {"another kind", [](PrefsStore& s) { s.SetString("k", "zzz"); }, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            PrefsStore store(file);
            // The cases share one file, so each starts by emptying it; otherwise "nothing stored"
            // would find the value of the case before.
            store.DeleteAll();
            c.stored(store);
            store.RaiseInt("k", c.raised, 100);
            EXPECT_EQ(store.GetInt("k", -1), c.expected);
        }
        EXPECT_EQ(PrefsStore(file).GetInt("k", -1), c.expected);
    }
    PrefsStore store(file);
    store.SetFloat("f", 7.5f);
    store.RaiseFloat("f", 2.5f, 100);
    EXPECT_EQ(store.GetFloat("f"), 7.5f);
    store.RaiseFloat("f", 8.5f, 100);
    EXPECT_EQ(store.GetFloat("f"), 8.5f);
}

// The other process is a second connection, as another game's store would be.
TEST_F(PrefsTest, ARaiseDoesNotLowerWhatAnotherConnectionWroteMeanwhile) {
    PrefsStore mine(file);
    mine.SetInt("Level", 2);
    // `mine` wrote 2 and stays open while the file moves on to 7. The raise to 3 has to be
    // compared with the file's 7; compared with the 2 it wrote itself, it would lower the value.
    PrefsStore(file).SetInt("Level", 7);
    mine.RaiseInt("Level", 3, 100);
    EXPECT_EQ(PrefsStore(file).GetInt("Level"), 7);
}

// A value of the key's kind that does not fit it says so once, and reads as the fallback.
TEST_F(PrefsTest, AStoredValueThatDoesNotFitItsKindWarnsOnce) {
    // A real, a text and an integer too large for an int. The last is of the right storage class
    // but far above 2147483647, so cutting it down to 32 bits would give a wrong number instead of
    // the fallback.
    const char* values[] = {"7.0", "'7'", "9223372036854775807"};
    for (const char* value : values) {
        SCOPED_TRACE(value);
        { PrefsStore(file).SetInt("Level", 3); }
        MakeDatabase(file,
                     (std::string("UPDATE prefs SET value = ") + value + " WHERE key = 'Level'").c_str());
        logged.clear();
        PrefsStore store(file);
        EXPECT_EQ(store.GetInt("Level", 1), 1);
        EXPECT_EQ(store.GetInt("Level", 1), 1);
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_EQ(logged[0].kind, LogKind::Warning);
        EXPECT_NE(logged[0].text.find("\"Level\""), std::string::npos) << logged[0].text;
    }
}

// Leaves a hot journal of another database, cut off in the middle of a write, in `journal`.
void MakeForeignHotJournal(const fs::path& other, const fs::path& journal) {
    MakeDatabase(other, "PRAGMA page_size=1024; CREATE TABLE t(x); INSERT INTO t VALUES (1);");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(other.c_str(), &db);
        // A cache of one page cannot hold 200 rows of 900 bytes, so SQLite has to write changed
        // pages to the file before the commit. It saves the old pages in the journal first, and
        // that leaves a journal with real content behind.
        sqlite3_exec(db,
                     "PRAGMA cache_size=1; BEGIN; INSERT INTO t SELECT randomblob(900) FROM "
                     "(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) SELECT "
                     "i FROM n);",
                     nullptr, nullptr, nullptr);
        _exit(0); // killed before the commit: the journal stays hot
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(fs::exists(other.string() + "-journal"));
    fs::copy_file(other.string() + "-journal", journal);
}

TEST_F(PrefsTest, AnotherDatabasesJournalIsKeptAsideAndNeverPlayedIntoTheStore) {
    {
        PrefsStore store(file);
        store.SetInt("Level", 4);
    }
    const std::string original = ReadBytes(file);
    // SQLite finds a rollback journal by name, so under this one it would be taken for the store's
    // own and the other database's pages would be written into the store.
    MakeForeignHotJournal(dir / "other.sqlite", file.string() + "-journal");
    const std::string journal = ReadBytes(file.string() + "-journal");
    {
        PrefsStore store(file);
        EXPECT_TRUE(store.persistent());
        EXPECT_EQ(store.GetInt("Level"), 4) << "the store as it was";
    }
    EXPECT_TRUE(DamagedCopies(dir).empty());
    EXPECT_FALSE(fs::exists(file.string() + "-journal"));
    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().rfind("prefs.sqlite-journal.foreign-", 0) == 0)
            kept.push_back(entry.path());
    ASSERT_EQ(kept.size(), 1u);
    // The journal is kept unchanged under another name: it may be all that can still restore the
    // database it belongs to.
    EXPECT_EQ(ReadBytes(kept[0]), journal);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].kind, LogKind::Warning);
}

// Nothing but a regular file is opened, and nothing hangs: a FIFO would block SQLite for ever.
TEST_F(PrefsTest, OnlyRegularFilesAreOpened) {
    struct Case {
        const char* name;
        std::function<void()> make;
    };
    // The last two cases leave the database path free and block only a companion file, so the
    // store has to look at those names as well. The device is reached through a symbolic link,
    // which shows that the target's type counts, not the link's.
    const Case cases[] = {
        {"a FIFO", [&] { ASSERT_EQ(mkfifo(file.c_str(), 0644), 0); }},
        {"a device", [&] { fs::create_symlink("/dev/zero", file); }},
        {"a folder", [&] { fs::create_directories(file); }},
        {"a folder in the place of its shared memory",
         [&] { fs::create_directories(file.string() + "-shm"); }},
        {"a FIFO in the place of its log",
         [&] { ASSERT_EQ(mkfifo((file.string() + "-wal").c_str(), 0644), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        c.make();
        logged.clear();
        PrefsStore store(file);
        EXPECT_FALSE(store.persistent());
        ASSERT_TRUE(store.problem());
        EXPECT_NE(store.problem()->find("not a regular file"), std::string::npos) << *store.problem();
        EXPECT_EQ(logged.size(), 1u);
        store.SetInt("Level", 3);
        EXPECT_EQ(store.GetInt("Level"), 3) << "the run's own values, in memory";
    }
    fs::remove_all(dir);
    fs::path deep = dir;
    // Folder names of 60 characters keep every single name within file system limits, while the
    // whole path ends up between 500 and 560 characters before the file name is added.
    while (deep.string().size() < 500)
        deep /= std::string(60, 'd');
    fs::create_directories(deep);
    PrefsStore store(deep / PrefsStore::kFileName);
    ASSERT_TRUE(store.problem()) << "a path SQLite cannot name";
    EXPECT_NE(store.problem()->find("too long"), std::string::npos) << *store.problem();
}

// The folder removed while the game plays: the next write makes it again, with every value the
// game held, and says so.
TEST_F(PrefsTest, AFolderRemovedWhilePlayingIsMadeAgainWithEverything) {
    {
        PrefsStore store(file);
        store.SetInt("Level", 5);
        store.SetString("PlayerName", "Ann");
        // Files that are open outlive their removal on Unix, so writes could go on succeeding into
        // files that no longer have a name. The store has to notice for itself that its folder is
        // gone.
        fs::remove_all(dir);
        store.SetInt("Coin", 30);
        EXPECT_TRUE(fs::exists(file));
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_EQ(logged[0].kind, LogKind::Warning);
        EXPECT_TRUE(store.TakeNotice());
        EXPECT_EQ(store.GetInt("Level"), 5);
        // A write after the rebuild has to go to the new file too; the reopened store below
        // expects this 6 and not the 5 that was carried over.
        store.SetInt("Level", 6);
    }
    PrefsStore store(file);
    EXPECT_EQ(store.GetInt("Level"), 6);
    EXPECT_EQ(store.GetString("PlayerName"), "Ann");
    EXPECT_EQ(store.GetInt("Coin"), 30);
}

// A read-only medium holding a store whose log still holds writes, without the shared-memory file
// that reading the log needs: the log is read from a copy, so nothing it holds is missed.
TEST_F(PrefsTest, AReadOnlyStoreWhoseLogHoldsWritesIsReadWithThem) {
    const fs::path medium = dir / "medium";
    fs::create_directories(medium);
    {
        // The copies are taken while this store is open, because closing it would fold the log
        // into the file and remove it. The size check makes sure that the log has something in it
        // to be missed.
        PrefsStore store(file);
        store.SetInt("Level", 4);
        store.SetString("PlayerName", "Ann");
        ASSERT_GT(fs::file_size(file.string() + "-wal"), 0u);
        // The file and its log as a run killed now leaves them, without the shared memory.
        fs::copy_file(file, medium / PrefsStore::kFileName);
        fs::copy_file(file.string() + "-wal", (medium / PrefsStore::kFileName).string() + "-wal");
    }
    chmod(medium.c_str(), geteuid() == 0 ? 0755 : 0555);
    // mkdtemp creates the folder for its owner alone, so without this an unprivileged child could
    // not even reach the folder inside it.
    chmod(dir.c_str(), 0755);
    const fs::path copy = medium / PrefsStore::kFileName;
    const std::string failure = RunUnprivileged([&]() -> std::string {
        PrefsStore store(copy);
        if (store.problem()) return "not opened: " + *store.problem();
        if (store.GetInt("Level") != 4) return "Level " + std::to_string(store.GetInt("Level"));
        if (store.GetString("PlayerName") != "Ann") return "no name";
        return "";
    });
    chmod(medium.c_str(), 0755);
    EXPECT_EQ(failure, "");
    // Reading must not leave shared memory beside the store.
    EXPECT_FALSE(fs::exists(copy.string() + "-shm"));
}

} // namespace
} // namespace nb
