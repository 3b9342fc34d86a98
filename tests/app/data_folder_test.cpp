// The game's data folder and store as the player meets them through the program itself.
#include "app/fresh_folder.h"
#include "app/game_process.h"

#include "platform/prefs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace nb {
namespace {

namespace fs = std::filesystem;
using test::GameProcess;

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class DataFolderTest : public test::FreshFolderTest<> {
  protected:
    void TearDown() override {
        chmod(dir.c_str(), 0755); // a test may have taken the rights away
        FreshFolderTest::TearDown();
    }
};

TEST_F(DataFolderTest, UnusableFolderEndsTheRunWithOneLine) {
    const fs::path plainFile = dir / "plain-file";
    std::ofstream(plainFile) << "x";
    for (const fs::path& folder : {plainFile, plainFile / "inside"}) {
        SCOPED_TRACE(folder.string());
        GameProcess game({"--headless", "--autoplay", "1", "--data-dir", folder.string()});
        const int status = game.Wait();
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_NE(WEXITSTATUS(status), 0);
        EXPECT_TRUE(game.out().empty());
        const auto lines = test::SplitLines(game.err());
        ASSERT_EQ(lines.size(), 1u) << game.err();
        EXPECT_EQ(lines[0].rfind("numbrawl: cannot use the data folder " + folder.string() + ": ", 0), 0u)
            << lines[0];
    }
    EXPECT_EQ(ReadBytes(plainFile), "x");
}

// The folder and the file belong to root, and the game runs as nobody (or, for a developer,
// as the owner of a file and folder that are made read-only).
TEST_F(DataFolderTest, ReadOnlyStoreIsPlayedFromAndTheGameSaysOnceThatProgressWillNotBeSaved) {
    if (geteuid() == 0 && !test::UnprivilegedUser())
        GTEST_SKIP() << "run as root with no unprivileged user to run the game as, root's files are never read-only";
    const fs::path file = dir / PrefsStore::kFileName;
    PrefsStore(file).SetInt("Level", 4);
    const std::string stored = ReadBytes(file);
    chmod(file.c_str(), 0444);
    chmod(dir.c_str(), geteuid() == 0 ? 0755 : 0555);

    GameProcess game({"--headless", "--autoplay", "1", "--seed", "3", "--data-dir", dir.string()},
                     /*unprivileged=*/true);
    const int status = game.Wait();
    ASSERT_TRUE(WIFEXITED(status)) << game.err();
    EXPECT_EQ(WEXITSTATUS(status), 0) << game.err();
    ASSERT_EQ(game.out().size(), 1u);
    EXPECT_EQ(game.out()[0].rfind("level 4: completed", 0), 0u) << game.out()[0];
    // The log's first line names the version; the store's one line follows.
    auto lines = test::SplitLines(game.err());
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].rfind("numbrawl ", 0), 0u) << lines[0];
    lines.erase(lines.begin());
    ASSERT_EQ(lines.size(), 1u) << game.err();
    EXPECT_NE(lines[0].find("progress will not be saved"), std::string::npos) << lines[0];
    EXPECT_EQ(ReadBytes(file), stored);
}

} // namespace
} // namespace nb
