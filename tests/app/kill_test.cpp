// Kills the real game with SIGKILL at random instants while it plays level after level on data
// folders of its own, from the first run's store setup to the middle of play, and after every
// kill checks what the player would find: a whole store, at least the level that the last
// completed level stored (completing level N stores N + 1), and a next start that plays on from it.
//
// It stops by itself: after 50 kills, or once its time budget is spent on a slow machine. Nothing
// it asserts depends on timing; the instants are drawn from NB_KILL_SEED when that is set.
#include "app/game_process.h"

#include "platform/prefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace nb {
namespace {

namespace fs = std::filesystem;
using test::GameProcess;
using Clock = std::chrono::steady_clock;

constexpr int kKills = 50;
constexpr int kKillsPerFolder = 5;
// Within a minute in all on a quiet machine: no new kill after 30 s, no wait for an instant past
// 42 s, and the last run that plays to the end done by 57 s. The waits for a level grow with the
// machine's measured speed (a game built with the sanitizers on a busy machine takes up to 6 s a
// level); the kills still stop after 30 s.
constexpr auto kStartNoKillAfter = std::chrono::seconds(30);
Clock::duration StopWaitingAt() { return std::chrono::seconds(12) + test::Scaled(std::chrono::seconds(30)); }
Clock::duration AllDoneBy() { return std::chrono::seconds(27) + test::Scaled(std::chrono::seconds(30)); }
Clock::duration LevelAtMost() {
    return test::Scaled(std::chrono::seconds(15));
} // a level takes under a second here

// What a look at the store through SQLite itself finds.
struct StoreLook {
    bool exists = false;
    bool setUp = false;    // the table is there
    std::string integrity; // "ok" when whole
    // A first write cut off in rollback-journal mode (the switch to the log): a look that may not
    // write cannot read past the journal, which the next start rolls back.
    bool rollbackPending = false;
    int level = 1; // the stored level, 1 while none is
};

// The first column of the first row, if there is one.
std::optional<std::string> FirstText(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    std::optional<std::string> text;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        const unsigned char* column = sqlite3_column_text(statement, 0);
        text = column ? reinterpret_cast<const char*>(column) : "";
    }
    sqlite3_finalize(statement);
    return text;
}

StoreLook Look(const fs::path& file) {
    StoreLook look;
    std::error_code error;
    look.exists = fs::exists(file, error);
    if (!look.exists) return look;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        look.integrity = sqlite3_errmsg(db);
    } else {
        look.integrity = FirstText(db, "PRAGMA integrity_check").value_or(sqlite3_errmsg(db));
        look.rollbackPending = sqlite3_extended_errcode(db) == SQLITE_READONLY_ROLLBACK;
        look.setUp = FirstText(db, "SELECT count(*) FROM sqlite_schema WHERE name = 'prefs'") == "1";
        if (const auto level = FirstText(db, "SELECT value FROM prefs WHERE key = 'Level' AND kind = 0"))
            look.level = std::atoi(level->c_str());
    }
    sqlite3_close(db);
    return look;
}

bool HasDamagedCopy(const fs::path& dir) {
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().find(".damaged-") != std::string::npos) return true;
    return false;
}

// How each killed run is to be stopped.
enum class Instant {
    AtStart,          // at a random moment of the first 30 ms
    DuringStoreSetup, // within 0.6 ms of the store's file appearing (a fresh folder)
    DuringPlay,       // at a random moment of the level after the first one it ends
};

class KillTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* fixed = std::getenv("NB_KILL_SEED");
        seed = fixed ? std::strtoull(fixed, nullptr, 10) : std::random_device{}();
        random.seed(seed);
        std::printf("kill test: seed %llu (set NB_KILL_SEED to repeat)\n",
                    static_cast<unsigned long long>(seed));
    }
    void TearDown() override {
        if (!dir.empty()) fs::remove_all(dir);
    }

    void NewFolder() {
        if (!dir.empty()) fs::remove_all(dir);
        char pattern[] = "/tmp/nb_kill_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        file = dir / PrefsStore::kFileName;
        everSetUp = false;
    }

    std::vector<std::string> Arguments(int levels) {
        return {
            "--headless", "--autoplay", std::to_string(levels), "--seed", std::to_string(random() % 100000),
            "--data-dir", dir.string()};
    }

    // The result lines of a run that started with `storedBefore` stored: the start played that
    // level, and each level after it the next one. Returns the last level completed, 0 if none.
    int CheckLines(const GameProcess& game, int storedBefore) {
        int expected = storedBefore;
        int lastCompleted = 0;
        for (const std::string& line : game.out()) {
            const auto level = test::ResultLevel(line);
            if (!level) continue;
            EXPECT_EQ(*level, expected) << line;
            if (expected == storedBefore) ++startsThatPlayed;
            if (test::IsCompletedLine(line)) {
                lastCompleted = *level;
                expected = *level + 1;
                ++levelsCompleted;
            }
        }
        EXPECT_EQ(game.err().find("Preferences"), std::string::npos) << game.err();
        EXPECT_EQ(game.err().find("preferences"), std::string::npos) << game.err();
        return lastCompleted;
    }

    // One run killed at `instant` (or when waiting for it reaches `stopWaiting`), and the checks.
    void KilledRun(Instant instant, Clock::time_point stopWaiting) {
        const StoreLook before = Look(file);
        GameProcess game(Arguments(1000));
        const auto started = Clock::now();
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        switch (instant) {
        case Instant::AtStart:
            std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(30 * unit(random)));
            break;
        case Instant::DuringStoreSetup: {
            std::error_code error;
            while (!fs::exists(file, error) && game.running() && Clock::now() < stopWaiting)
                std::this_thread::sleep_for(std::chrono::microseconds(20));
            std::this_thread::sleep_for(std::chrono::duration<double, std::micro>(600 * unit(random)));
            break;
        }
        case Instant::DuringPlay: {
            const auto until = std::min(stopWaiting, started + LevelAtMost());
            const bool ended = game.ReadUntil(until, [&] {
                for (const std::string& line : game.out())
                    if (test::ResultLevel(line)) return true;
                return false;
            });
            if (ended) levelTime = Clock::now() - started;
            if (!ended && Clock::now() < stopWaiting)
                ADD_FAILURE() << "no level ended within "
                              << std::chrono::duration_cast<std::chrono::seconds>(LevelAtMost()).count()
                              << " s: " << game.err();
            std::this_thread::sleep_for(levelTime * unit(random));
            break;
        }
        }
        game.Kill();
        const int status = game.Wait();
        const bool stuck = EndedStuck(game, status);
        if (stuck) {
            ++stuckRuns;
        } else {
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
                << "the game ended by itself (" << (WIFSIGNALED(status) ? "signal " : "exit status ")
                << (WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status)) << "): " << game.err();
            ++kills;
        }

        const int lastCompleted = CheckLines(game, before.level);
        const StoreLook after = Look(file);
        if (after.exists && !(after.rollbackPending && !everSetUp)) {
            EXPECT_EQ(after.integrity, "ok");
        }
        EXPECT_FALSE(HasDamagedCopy(dir));
        EXPECT_TRUE(after.setUp || !everSetUp) << "the store lost its table";
        if (after.setUp) {
            everSetUp = true;
            EXPECT_GE(after.level, before.level);
            if (lastCompleted > 0) {
                EXPECT_GE(after.level, lastCompleted + 1);
            }
        }
        if (stuck) return;
        const bool firstRun = !before.setUp;
        const char* phase = !after.exists           ? "in a first run, before the store's file existed"
                            : after.rollbackPending ? "in a first run, switching the new file to its log"
                            : !after.setUp          ? "in a first run, during the store's setup"
                            : !game.out().empty()   ? "during play, after a level had ended"
                            : firstRun ? "in a first run, after the store's setup, before a level ended"
                                       : "in a later run, before a level ended";
        ++tally[phase];
    }

    // A level that never ends belongs to the game, not to its store: the autoplay gives up on it
    // with a "stuck" line and exit status 1, and the run counts as a start that played.
    static bool EndedStuck(const GameProcess& game, int status) {
        return WIFEXITED(status) && WEXITSTATUS(status) == 1 && !game.out().empty() &&
               game.out().back().find(": stuck") != std::string::npos;
    }

    // The next start after the folder's last kill plays a level to its end from the stored level.
    void FinishingRun(Clock::time_point deadline) {
        const StoreLook before = Look(file);
        GameProcess game(Arguments(1));
        const bool ended = game.ReadUntil(deadline, [&] { return !game.out().empty(); });
        const int status = game.Wait();
        ASSERT_TRUE(ended) << "no level ended in time: " << game.err();
        ASSERT_TRUE(WIFEXITED(status)) << game.err();
        if (EndedStuck(game, status)) {
            ++stuckRuns;
        } else {
            EXPECT_EQ(WEXITSTATUS(status), 0) << game.err();
        }
        const int lastCompleted = CheckLines(game, before.level);
        const StoreLook after = Look(file);
        EXPECT_EQ(after.integrity, "ok");
        if (lastCompleted > 0) {
            EXPECT_EQ(after.level, lastCompleted + 1);
        }
        ++finishingRuns;
    }

    std::uint64_t seed = 0;
    std::mt19937_64 random;
    fs::path dir;
    fs::path file;
    bool everSetUp = false;
    Clock::duration levelTime = std::chrono::milliseconds(400);
    int kills = 0;
    int startsThatPlayed = 0;
    int levelsCompleted = 0;
    int finishingRuns = 0;
    int stuckRuns = 0;
    std::map<std::string, int> tally;
};

Clock::time_point FinishBy(Clock::time_point begun) {
    return std::min(Clock::now() + LevelAtMost(), begun + AllDoneBy());
}

TEST_F(KillTest, EveryKillLeavesAWholeStoreWithTheProgressMadeAndAGameThatPlaysOn) {
    const auto begun = Clock::now();
    std::bernoulli_distribution early(0.3);
    while (kills < kKills && Clock::now() - begun < kStartNoKillAfter && !HasFailure()) {
        const int inFolder = kills % kKillsPerFolder;
        if (inFolder == 0) NewFolder();
        // A fresh folder's first run is killed early, alternately during the store's setup; the run
        // after an early kill always gets to the end of a level, so every start is seen to play.
        Instant instant = Instant::DuringPlay;
        if (inFolder == 0) {
            instant = (kills / kKillsPerFolder) % 2 == 0 ? Instant::DuringStoreSetup : Instant::AtStart;
        } else if (inFolder % 2 == 0 && early(random)) {
            instant = Instant::AtStart;
        }
        const int killsBefore = kills;
        KilledRun(instant, begun + StopWaitingAt());
        if (kills != killsBefore && kills % kKillsPerFolder == 0) FinishingRun(FinishBy(begun));
    }
    if (kills % kKillsPerFolder != 0 && !HasFailure()) FinishingRun(FinishBy(begun));

    std::printf("kill test: %d kills in %.1f s, %d levels completed, %d starts seen playing from the stored "
                "level, %d runs played to the end after a folder's last kill\n",
                kills, std::chrono::duration<double>(Clock::now() - begun).count(), levelsCompleted,
                startsThatPlayed, finishingRuns);
    for (const auto& [phase, count] : tally)
        std::printf("kill test:   %2d killed %s\n", count, phase.c_str());
    if (stuckRuns > 0) std::printf("kill test: %d runs ended on a level that never ends\n", stuckRuns);
    EXPECT_GT(kills, 0);
}

} // namespace
} // namespace nb
