#include "platform/prefs.h"

#include "platform/data_dir.h"
#include "platform/log.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace nb {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

std::vector<fs::path> DamagedCopies(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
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
        char pattern[] = "/tmp/nb_prefs_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        file = dir / PrefsStore::kFileName;
        Log::SetEchoToStderr(false);
    }
    void TearDown() override {
        Prefs::Close();
        DataDir::Reset();
        Log::SetEchoToStderr(true);
        fs::remove_all(dir);
    }

    fs::path dir;
    fs::path file;
    std::vector<LogMessage> logged;
    ScopedLogSubscription recorder{[this](const LogMessage& m) { logged.push_back(m); }};
};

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
    EXPECT_TRUE(std::isnan(store.GetFloat("nan", 1.0f)));

    store.SetString("i", "now a string"); // a Set replaces the kind too
    EXPECT_EQ(store.GetInt("i", 99), 99);
    EXPECT_EQ(store.GetString("i"), "now a string");
}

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
            if (write(acks[1], &i, sizeof i) != sizeof i) _exit(2);
        }
        _exit(0);
    }
    close(acks[1]);
    int last = -1;
    while (last < 300 && read(acks[0], &last, sizeof last) == sizeof last) {
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    for (int i; read(acks[0], &i, sizeof i) == sizeof i;)
        last = i;
    close(acks[0]);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_GE(last, 300);

    PrefsStore store(file);
    ASSERT_TRUE(store.persistent());
    for (int i = 0; i <= last; ++i)
        ASSERT_EQ(store.GetInt("key" + std::to_string(i), -1), i);
    EXPECT_TRUE(logged.empty());
}

// Builds a database in `file` through SQLite itself, for files the store did not write.
void MakeDatabase(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

TEST_F(PrefsTest, UnreadableFileIsMovedAsideAndTheStoreStartsEmpty) {
    struct Case {
        const char* name;
        void (*make)(const fs::path&);
    };
    const Case cases[] = {
        {"garbage bytes", [](const fs::path& f) { WriteBytes(f, std::string(5000, '\x5a')); }},
        {"another program's database", [](const fs::path& f) { MakeDatabase(f, "CREATE TABLE t(x);"); }},
        {"a newer store version",
         [](const fs::path& f) {
             { PrefsStore(f).SetInt("Level", 4); }
             MakeDatabase(f, "PRAGMA user_version=9;");
         }},
        {"damaged pages",
         [](const fs::path& f) {
             {
                 PrefsStore store(f);
                 for (int i = 0; i < 400; ++i)
                     store.SetString("key" + std::to_string(i), std::string(100, 'v'));
             }
             std::string bytes = ReadBytes(f);
             ASSERT_GT(bytes.size(), 3u * 4096);
             bytes.replace(4096 + 100, 3000, std::string(3000, '\xff'));
             WriteBytes(f, bytes);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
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
        EXPECT_EQ(ReadBytes(copies[0]), original);
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_EQ(logged[0].kind, LogKind::Warning);
        EXPECT_NE(logged[0].text.find(copies[0].string()), std::string::npos) << logged[0].text;
        EXPECT_EQ(PrefsStore(file).GetInt("Level"), 2);
        EXPECT_EQ(logged.size(), 1u);
    }
}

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
    sqlite3_close(holder);
    EXPECT_TRUE(DamagedCopies(dir).empty());
}

TEST_F(PrefsTest, SqlLookingKeysAndValuesAreStoredVerbatim) {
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
    Prefs::Close();
    EXPECT_EQ(PrefsStore(file).GetInt("Level"), 7);
}

} // namespace
} // namespace nb
