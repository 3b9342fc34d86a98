// Where the game keeps its data when no --data-dir is given: the XDG rules, and the move of what
// earlier builds kept one folder deeper.
#include "app/fresh_folder.h"
#include "app/game_process.h"

#include "platform/prefs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/wait.h>

namespace nb {
namespace {

namespace fs = std::filesystem;
using test::GameProcess;
using test::ScopedEnv;

class UserFolderTest : public test::FreshFolderTest<> {
  protected:
    // One headless level with the data folder the environment gives; the level it played.
    std::string PlayOne() const {
        GameProcess game({"--headless", "--autoplay", "1", "--seed", "3"});
        const int status = game.Wait();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << game.err();
        return game.out().empty() ? "" : game.out()[0].substr(0, game.out()[0].find(':'));
    }
};

TEST_F(UserFolderTest, TheDataGoesToAnAbsoluteXdgDataHomeOrElseToTheHomesLocalShare) {
    const fs::path home = dir / "home";
    const fs::path data = dir / "data";
    fs::create_directories(home);
    const ScopedEnv homeVariable("HOME", home.c_str());
    struct Case {
        const char* xdg; // null: not set
        fs::path folder;
    };
    const Case cases[] = {
        {data.c_str(), data / "numbrawl"},
        {nullptr, home / ".local/share/numbrawl"},
        {"", home / ".local/share/numbrawl"},              // once mkdir("/numbrawl")
        {"relative/data", home / ".local/share/numbrawl"}, // once taken as it stands
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdg ? std::string("XDG_DATA_HOME=") + c.xdg : "XDG_DATA_HOME unset");
        fs::remove_all(c.folder);
        const ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        PlayOne();
        EXPECT_EQ(PrefsStore(c.folder / PrefsStore::kFileName).GetInt("Level", 1), 2);
        EXPECT_FALSE(fs::exists(c.folder / "numbrawl")) << "no organisation folder inside";
    }
}

TEST_F(UserFolderTest, AnEarlierBuildsFolderIsMovedOnceLosingNothing) {
    const fs::path folder = dir / "numbrawl";
    const fs::path former = folder / "numbrawl";
    fs::create_directories(former);
    {
        PrefsStore store(former / PrefsStore::kFileName);
        store.SetInt("Level", 4);
        store.SetString("PlayerName", "Ann");
    }
    std::ofstream(former / "prefs.sqlite.damaged-20260101-000000") << "kept";
    const ScopedEnv xdg("XDG_DATA_HOME", dir.c_str());
    EXPECT_EQ(PlayOne(), "level 4");
    EXPECT_FALSE(fs::exists(former));
    EXPECT_TRUE(fs::exists(folder / "prefs.sqlite.damaged-20260101-000000"));
    PrefsStore store(folder / PrefsStore::kFileName);
    EXPECT_EQ(store.GetInt("Level"), 5);
    EXPECT_EQ(store.GetString("PlayerName"), "Ann");
}

// A folder that already holds a store keeps it: the earlier one is left where it is, untouched.
TEST_F(UserFolderTest, AnEarlierBuildsFolderNeverOverwritesTheStore) {
    const fs::path folder = dir / "numbrawl";
    const fs::path former = folder / "numbrawl";
    fs::create_directories(former);
    { PrefsStore(former / PrefsStore::kFileName).SetInt("Level", 9); }
    { PrefsStore(folder / PrefsStore::kFileName).SetInt("Level", 3); }
    const ScopedEnv xdg("XDG_DATA_HOME", dir.c_str());
    EXPECT_EQ(PlayOne(), "level 3");
    EXPECT_EQ(PrefsStore(former / PrefsStore::kFileName).GetInt("Level"), 9);
}

} // namespace
} // namespace nb
