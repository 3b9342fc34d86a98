// `--code` through the program itself: the code's level is a practice round, and every stored
// figure of the player's own game is as it was afterwards.
#include "app/fresh_folder.h"
#include "app/game_process.h"

#include "challenge/challenge_code.h"
#include "challenge/fact_sets.h"
#include "platform/prefs.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

namespace nb {
namespace {

using test::GameProcess;

class PracticeRoundRunTest : public test::FreshFolderTest<> {};

TEST_F(PracticeRoundRunTest, ACodeLeavesAStoredLevel51AndEveryOtherFigureAsTheyWere) {
    {
        PrefsStore store(dir / PrefsStore::kFileName);
        store.SetInt("Level", 51);
        store.SetFloat("Score", 2400);
        store.SetFloat("Best", 8000);
        store.SetInt("Coin", 130);
        store.SetInt("IsCalm", 0);
        store.SetString("FactSet", "times6-9");
        store.SetInt("IsWin", 1);
    }
    const std::string code = EncodeCode({5, "add10", true, 2});
    GameProcess game({"--headless", "--autoplay", "1", "--code", code, "--data-dir", dir.string()});
    const int status = game.Wait();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << game.err();
    ASSERT_EQ(game.out().size(), 1u);
    EXPECT_EQ(game.out()[0].rfind("level 2: completed", 0), 0u) << "the code's level: " << game.out()[0];

    PrefsStore store(dir / PrefsStore::kFileName);
    EXPECT_EQ(store.GetInt("Level", -1), 51);
    EXPECT_EQ(store.GetFloat("Best", -1), 8000);
    EXPECT_EQ(store.GetInt("Coin", -1), 130);
    EXPECT_EQ(store.GetInt("IsCalm", -1), 0);
    EXPECT_EQ(store.GetString("FactSet", ""), "times6-9");
    EXPECT_EQ(store.GetInt("IsWin", -1), 1);
    // Quitting always leaves the stored score at 0, in the player's own game as well.
    EXPECT_EQ(store.GetFloat("Score", -1), 0);
}

} // namespace
} // namespace nb
