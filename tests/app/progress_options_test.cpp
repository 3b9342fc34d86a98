// The command line's progress options through the program itself: the level line with its
// score and knock-outs, --level, --calm and --think, and the values they refuse.
#include "app/fresh_folder.h"
#include "app/game_process.h"

#include <gtest/gtest.h>

#include <regex>
#include <sys/wait.h>

namespace nb {
namespace {

using test::GameProcess;

class ProgressOptionsTest : public test::FreshFolderTest<> {};

TEST_F(ProgressOptionsTest, ALevelStartedWhereAskedPrintsItsScoreKnockOutsAndTime) {
    GameProcess game({"--headless", "--autoplay", "1", "--level", "2", "--calm", "--think", "3", "--seed", "5",
                      "--data-dir", dir.string()});
    const int status = game.Wait();
    ASSERT_TRUE(WIFEXITED(status)) << game.err();
    EXPECT_EQ(WEXITSTATUS(status), 0) << game.err();
    ASSERT_EQ(game.out().size(), 1u) << game.err();
    std::smatch m;
    const std::string line = game.out()[0];
    ASSERT_TRUE(std::regex_match(line, m, std::regex(R"(level 2: completed, score (\d+), kills 6, exchanges (\d+), (\d+)\.\d s)")))
        << line;
    EXPECT_GT(std::stoi(m[1]), 0);
    // Every answer waited 3 s of game time.
    EXPECT_GE(std::stoi(m[3]), 3 * std::stoi(m[2])) << line;
}

TEST_F(ProgressOptionsTest, BadProgressOptionsAreRefused) {
    const std::vector<std::vector<std::string>> refused = {
        {"--headless", "--think", "5"},                     // thinking paces autoplay only
        {"--headless", "--autoplay", "1", "--think", "-1"}, // no negative wait
        {"--headless", "--autoplay", "1", "--level", "0"},  // levels start at 1
    };
    for (std::vector<std::string> args : refused) {
        args.insert(args.end(), {"--data-dir", dir.string()});
        GameProcess game(args);
        const int status = game.Wait();
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 2) << args[1] << " " << args[2];
        EXPECT_TRUE(game.out().empty());
    }
}

} // namespace
} // namespace nb
