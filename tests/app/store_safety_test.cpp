// The player's progress as the program keeps it when things go wrong around it: a second game on
// the same folder, a disk that fills, a folder removed during play, a strange or damaged file.
// Every case runs the real binary; the full-disk case mounts a small tmpfs (root only: it skips
// elsewhere). A disk that fills during play is played through in tests/e2e/full_disk_test.cpp,
// where a file layer makes the failing writes happen exactly when asked.
#include "app/fresh_folder.h"
#include "app/game_process.h"

#include "platform/data_lock.h"
#include "platform/prefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <vector>

namespace nb {
namespace {

namespace fs = std::filesystem;
using test::GameProcess;

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

int ExitStatus(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

class StoreSafetyTest : public test::FreshFolderTest<> {
  protected:
    std::vector<std::string> Args(std::vector<std::string> args) const {
        args.insert(args.begin(), "--headless");
        args.insert(args.end(), {"--data-dir", dir.string()});
        return args;
    }
    int StoredLevel() const { return PrefsStore(dir / PrefsStore::kFileName).GetInt("Level", 1); }
    // Reads the game's output until its `n`th result line.
    static bool LinesUpTo(GameProcess& game, std::size_t n) {
        return game.ReadUntil(GameProcess::Clock::now() + test::Scaled(std::chrono::seconds(30)),
                              [&] { return game.out().size() >= n; });
    }
};

TEST_F(StoreSafetyTest, ASecondGameOnTheSameFolderIsRefusedWithOneLine) {
    GameProcess first(Args({"--autoplay", "1000", "--seed", "1"}));
    ASSERT_TRUE(LinesUpTo(first, 1)) << first.err();
    GameProcess second(Args({"--autoplay", "1", "--seed", "2"}));
    const int status = second.Wait();
    EXPECT_EQ(ExitStatus(status), 2) << second.err();
    EXPECT_TRUE(second.out().empty());
    const auto lines = test::SplitLines(second.err());
    ASSERT_EQ(lines.size(), 1u) << second.err();
    EXPECT_EQ(lines[0].rfind("numbrawl: another numbrawl (process ", 0), 0u) << lines[0];
    first.Kill();
    first.Wait();
    // The kill let the lock go with the process: the folder plays again.
    GameProcess third(Args({"--autoplay", "1", "--seed", "2"}));
    EXPECT_EQ(ExitStatus(third.Wait()), 0) << third.err();
}

// The value stored under `key`, read as another process would while the game plays.
std::optional<std::string> StoredText(const fs::path& file, const char* key) {
    sqlite3* db = nullptr;
    std::optional<std::string> value;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* select = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &select, nullptr) ==
            SQLITE_OK) {
            sqlite3_bind_text(select, 1, key, -1, SQLITE_STATIC);
            if (sqlite3_step(select) == SQLITE_ROW && sqlite3_column_text(select, 0))
                value = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        }
        sqlite3_finalize(select);
    }
    sqlite3_close(db);
    return value;
}

// Two games at once despite the lock (its file removed by hand, or an older build that takes no
// lock): the slower one's level, won after the other's, must not take back the other's progress.
TEST_F(StoreSafetyTest, NoStoredFigureGoesDownBecauseOfAnotherGame) {
    GameProcess slow(Args({"--autoplay", "1", "--think", "40", "--calm", "--seed", "2"}));
    // Its first right answer ends the tutorial, which is stored: it is well into level 1 then,
    // with fifteen answers of 40 s to go.
    const fs::path file = dir / PrefsStore::kFileName;
    ASSERT_TRUE(slow.ReadUntil(GameProcess::Clock::now() + test::Scaled(std::chrono::seconds(30)), [&] {
        return StoredText(file, "IsTutorialShown") == "1";
    })) << slow.err();
    slow.Signal(SIGSTOP);
    fs::remove(dir / DataLock::kFileName);
    GameProcess fast(Args({"--autoplay", "3", "--seed", "1"}));
    ASSERT_EQ(ExitStatus(fast.Wait()), 0) << fast.err();
    ASSERT_EQ(fast.out().size(), 3u);
    const int coinsAfterFast = PrefsStore(file).GetInt("Coin");
    EXPECT_EQ(StoredLevel(), 4);
    slow.Signal(SIGCONT);
    EXPECT_EQ(ExitStatus(slow.Wait()), 0) << slow.err();
    ASSERT_EQ(slow.out().size(), 1u);
    EXPECT_EQ(slow.out()[0].rfind("level 1: completed", 0), 0u) << slow.out()[0];
    EXPECT_EQ(StoredLevel(), 4) << "the slow game's level 1 stored 2 over the 4 the other reached";
    EXPECT_GE(PrefsStore(file).GetInt("Coin"), coinsAfterFast);
}

// The place of the store holds something that is not a regular file, or is longer than SQLite
// can name: the run ends at once with one line (a FIFO used to hang it for ever).
TEST_F(StoreSafetyTest, AStoreThatCannotBeOpenedEndsTheRunWithOneLine) {
    struct Case {
        const char* name;
        std::function<fs::path()> make; // the data folder
    };
    const Case cases[] = {
        {"a FIFO",
         [&] {
             mkfifo((dir / PrefsStore::kFileName).c_str(), 0644);
             return dir;
         }},
        {"a folder for its shared memory",
         [&] {
             fs::create_directories(dir / (std::string(PrefsStore::kFileName) + "-shm"));
             return dir;
         }},
        {"a path of about 510 bytes",
         [&] {
             fs::path deep = dir;
             while (deep.string().size() + 1 + std::string(PrefsStore::kFileName).size() < 505)
                 deep /= std::string(std::min<std::size_t>(100, 505 - deep.string().size() - 14), 'd');
             fs::create_directories(deep);
             return deep;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        const fs::path folder = c.make();
        GameProcess game({"--headless", "--autoplay", "1", "--data-dir", folder.string()});
        EXPECT_EQ(ExitStatus(game.Wait()), 2) << game.err();
        EXPECT_TRUE(game.out().empty());
        const auto lines = test::SplitLines(game.err());
        ASSERT_EQ(lines.size(), 1u) << game.err();
        EXPECT_EQ(lines[0].rfind("numbrawl: cannot open the store ", 0), 0u) << lines[0];
    }
}

// Damage that SQLite itself would open: the file is moved aside, and the next runs play on from
// what the new one stores (before, every run played level 1 again).
TEST_F(StoreSafetyTest, ADamagedHeaderIsMovedAsideAndProgressGoesOn) {
    for (const std::size_t byte : {18u, 47u}) {
        SCOPED_TRACE("header byte " + std::to_string(byte));
        fs::remove_all(dir);
        fs::create_directories(dir);
        const fs::path file = dir / PrefsStore::kFileName;
        { PrefsStore(file).SetInt("Level", 4); }
        std::string bytes;
        {
            std::ifstream in(file, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        bytes[byte] = char(~bytes[byte]);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        for (int run = 1; run <= 2; ++run) {
            GameProcess game(Args({"--autoplay", "1", "--seed", "3"}));
            ASSERT_EQ(ExitStatus(game.Wait()), 0) << game.err();
            ASSERT_EQ(game.out().size(), 1u);
            EXPECT_EQ(game.out()[0].rfind("level " + std::to_string(run) + ": completed", 0), 0u)
                << game.out()[0];
        }
        EXPECT_EQ(StoredLevel(), 3);
    }
}

// `rm -rf` of the data folder while the game plays: the next level's write makes it again.
TEST_F(StoreSafetyTest, AFolderRemovedWhilePlayingIsMadeAgainAndKeepsWhatFollows) {
    GameProcess game(Args({"--autoplay", "3", "--think", "3", "--seed", "4"}));
    ASSERT_TRUE(LinesUpTo(game, 1)) << game.err();
    game.Signal(SIGSTOP);
    fs::remove_all(dir);
    game.Signal(SIGCONT);
    ASSERT_EQ(ExitStatus(game.Wait()), 0) << game.err();
    ASSERT_EQ(game.out().size(), 3u);
    EXPECT_EQ(Count(game.err(), "was removed while the game played"), 1u) << game.err();
    ASSERT_TRUE(fs::exists(dir / PrefsStore::kFileName));
    EXPECT_EQ(StoredLevel(), 4);
}

// A small tmpfs of the test's own as the data folder, and the means to fill it.
class FullDiskTest : public StoreSafetyTest {
  protected:
    void SetUp() override {
        StoreSafetyTest::SetUp();
        if (mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=256k") != 0)
            GTEST_SKIP() << "cannot mount a small tmpfs here (" << std::strerror(errno) << "); needs root";
        mounted_ = true;
    }
    void TearDown() override {
        if (mounted_) umount2(dir.c_str(), MNT_DETACH);
        StoreSafetyTest::TearDown();
    }
    void Fill() const {
        std::ofstream fill(dir / "fill", std::ios::binary);
        const std::string block(4096, 'x');
        while (fill.write(block.data(), std::streamsize(block.size())) && fill.flush()) {
        }
    }

  private:
    bool mounted_ = false;
};

TEST_F(FullDiskTest, AReadableStoreOnAFullDiskIsPlayedFrom) {
    GameProcess before(Args({"--autoplay", "2", "--seed", "1"}));
    ASSERT_EQ(ExitStatus(before.Wait()), 0) << before.err();
    Fill();
    GameProcess game(Args({"--autoplay", "1", "--seed", "1"}));
    ASSERT_EQ(ExitStatus(game.Wait()), 0) << game.err();
    ASSERT_EQ(game.out().size(), 1u);
    EXPECT_EQ(game.out()[0].rfind("level 3: completed", 0), 0u) << game.out()[0];
    EXPECT_EQ(Count(game.err(), "cannot write"), 1u) << game.err();
}

} // namespace
} // namespace nb
