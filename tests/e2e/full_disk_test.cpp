// The whole game on a disk that fills during play (a file layer that refuses the store's log
// writes, as a full disk does): levels go on, and what was won is written once there is room.
#include "e2e/game_fixture.h"

#include "app/autoplay.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/watched_vfs.h"

#include <atomic>

namespace nb {
namespace {

class FullDiskGameTest : public test::GameTest {};

TEST_F(FullDiskGameTest, LevelsGoOnWhileTheDiskIsFullAndTheirWinsLandOnceItHasRoom) {
    std::atomic<bool> full{true};
    Prefs::Close(); // opened again through the file layer below
    test::WatchedVfs vfs(
        {.full = [&](test::WatchedVfs::File f) { return full && f == test::WatchedVfs::File::Log; }});
    Log::SetEchoToStderr(false);
    std::vector<std::string> errors;
    ScopedLogSubscription listen([&](const LogMessage& m) {
        if (m.kind == LogKind::Error) errors.push_back(m.text);
    });
    Autoplay autoplay(*engine_, {.levels = 3, .out = nullptr});
    ASSERT_TRUE(StepUntil([&] { return autoplay.results().size() == 2; }, 600));
    EXPECT_EQ(PrefsStore(dir_ / PrefsStore::kFileName).GetInt("Level", 1), 1)
        << "nothing reached the file yet";
    full = false;
    ASSERT_TRUE(StepUntil([&] { return autoplay.finished(); }, 300));
    ASSERT_EQ(autoplay.results().size(), 3u);
    for (int level = 1; level <= 3; ++level) {
        EXPECT_TRUE(autoplay.results()[level - 1].completed) << autoplay.results()[level - 1].Line();
        EXPECT_EQ(autoplay.results()[level - 1].level, level)
            << "a level won on a full disk is not played again";
    }
    EXPECT_EQ(errors.size(), 1u) << "told once";
    Prefs::Close();
    Log::SetEchoToStderr(true);
    EXPECT_EQ(PrefsStore(dir_ / PrefsStore::kFileName).GetInt("Level", 1), 4);
}

} // namespace
} // namespace nb
