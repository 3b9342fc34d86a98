// The player's progress as the program keeps it when things go wrong around it: a second game on
// the same folder, a disk that fills, a folder removed during play, a strange or damaged file.
// Every case runs the real binary; the full-disk cases mount a small tmpfs (root only: they skip
// elsewhere).
#include "app/fresh_folder.h"
#include "app/game_process.h"

#include "platform/data_lock.h"
#include "platform/prefs.h"

#include <gtest/gtest.h>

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
#include <string>
#include <thread>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <vector>

namespace nb {
namespace {

namespace fs = std::filesystem;
using test::GameProcess;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; start < text.size(); start = end + 1) {
        end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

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
    const auto lines = Lines(second.err());
    ASSERT_EQ(lines.size(), 1u) << second.err();
    EXPECT_EQ(lines[0].rfind("numbrawl: another numbrawl (process ", 0), 0u) << lines[0];
    first.Kill();
    first.Wait();
    // The kill let the lock go with the process: the folder plays again.
    GameProcess third(Args({"--autoplay", "1", "--seed", "2"}));
    EXPECT_EQ(ExitStatus(third.Wait()), 0) << third.err();
}

// Two games at once despite the lock (its file removed by hand, or an older build that takes no
// lock): the slower one's level must not take back the other's progress.
TEST_F(StoreSafetyTest, NoStoredFigureGoesDownBecauseOfAnotherGame) {
    const auto started = GameProcess::Clock::now();
    GameProcess slow(Args({"--autoplay", "2", "--think", "20", "--calm", "--seed", "2"}));
    ASSERT_TRUE(LinesUpTo(slow, 1)) << slow.err(); // level 1 done, Level 2 stored
    // Held still a third of a level into level 2: its first run has read the stored level 2.
    std::this_thread::sleep_for((GameProcess::Clock::now() - started) / 3);
    slow.Signal(SIGSTOP);
    fs::remove(dir / DataLock::kFileName);
    GameProcess fast(Args({"--autoplay", "3", "--seed", "1"}));
    const int fastStatus = fast.Wait();
    ASSERT_EQ(ExitStatus(fastStatus), 0) << fast.err();
    ASSERT_EQ(fast.out().size(), 3u);
    EXPECT_EQ(fast.out()[0].rfind("level 2: completed", 0), 0u) << fast.out()[0];
    const int coinsAfterFast = PrefsStore(dir / PrefsStore::kFileName).GetInt("Coin");
    EXPECT_EQ(StoredLevel(), 5);
    slow.Signal(SIGCONT);
    EXPECT_EQ(ExitStatus(slow.Wait()), 0) << slow.err();
    ASSERT_EQ(slow.out().size(), 2u);
    EXPECT_EQ(StoredLevel(), 5) << "the slow game's level 2 stored 3 over the 5 the other reached";
    EXPECT_GE(PrefsStore(dir / PrefsStore::kFileName).GetInt("Coin"), coinsAfterFast);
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
        const auto lines = Lines(game.err());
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
            EXPECT_EQ(game.out()[0].rfind("level " + std::to_string(run) + ": completed", 0), 0u) << game.out()[0];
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
    void Free() const { fs::remove(dir / "fill"); }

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

// The disk fills once the store is open, before the log has grown: the first two levels' writes
// fail (before, the first level was played again and again), and the third's land them all.
TEST_F(FullDiskTest, ADiskThatFillsDuringPlayLosesNothingOnceItHasRoomAgain) {
    GameProcess game(Args({"--autoplay", "3", "--think", "3", "--seed", "1"}));
    const fs::path log = dir / (std::string(PrefsStore::kFileName) + "-wal");
    ASSERT_TRUE(game.ReadUntil(GameProcess::Clock::now() + test::Scaled(std::chrono::seconds(30)),
                               [&] { return fs::exists(log); }))
        << game.err();
    game.Signal(SIGSTOP);
    Fill();
    game.Signal(SIGCONT);
    ASSERT_TRUE(LinesUpTo(game, 2)) << game.err(); // two levels won while the disk was full
    game.Signal(SIGSTOP);
    Free();
    game.Signal(SIGCONT);
    ASSERT_EQ(ExitStatus(game.Wait()), 0) << game.err();
    ASSERT_EQ(game.out().size(), 3u);
    for (int level = 1; level <= 3; ++level)
        EXPECT_EQ(game.out()[level - 1].rfind("level " + std::to_string(level) + ": completed", 0), 0u)
            << game.out()[level - 1];
    EXPECT_EQ(Count(game.err(), "cannot write"), 1u) << game.err();
    EXPECT_EQ(Count(game.err(), "again"), 1u) << game.err();
    EXPECT_EQ(StoredLevel(), 4);
}

} // namespace
} // namespace nb
