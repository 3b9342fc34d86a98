// Challenge codes and fact sets on the command line, through the program itself.
#include "app/fresh_folder.h"
#include "app/game_process.h"

#include "challenge/challenge_code.h"
#include "challenge/fact_sets.h"
#include "platform/prefs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/wait.h>

namespace nb {
namespace {

namespace fs = std::filesystem;
using test::GameProcess;

// Runs the real program as a child process and checks what it printed and stored.
class ChallengeCodeRunTest : public test::FreshFolderTest<> {
  protected:
    // The status is -1 when the process did not exit by itself, for example when a signal ended
    // it.
    struct Run {
        int status;
        std::vector<std::string> out;
        std::string err;
    };
    // Adds the data folder to the arguments, so a test decides which runs share progress: the same
    // folder continues, another starts anew.
    Run Game(std::vector<std::string> args, const fs::path& data) {
        args.insert(args.end(), {"--data-dir", data.string()});
        GameProcess game(args);
        const int status = game.Wait();
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, game.out(), game.err()};
    }
};

TEST_F(ChallengeCodeRunTest, TheSameCodePrintsTheSameLinesTwiceAndAnotherCodeOthers) {
    // The two codes differ in their first number alone.
    const std::string code = EncodeCode({321, "sub10", false, 1});
    const std::string other = EncodeCode({322, "sub10", false, 1});
    const std::vector<std::string> args{"--headless", "--autoplay", "2", "--code"};
    auto run = [&](const std::string& c, const char* folder) {
        std::vector<std::string> a = args;
        a.push_back(c);
        return Game(a, dir / folder);
    };
    // The order counts: `again` must start after `first` has finished, because it relies on the
    // progress left in folder "a". The other two use folders of their own.
    const Run first = run(code, "a"), again = run(code, "a"), elsewhere = run(code, "b"),
              otherRun = run(other, "c");
    ASSERT_EQ(first.status, 0) << first.err;
    // Asserted rather than expected, since the lines are indexed below.
    ASSERT_EQ(first.out.size(), 2u);
    EXPECT_TRUE(test::IsCompletedLine(first.out[0])) << first.out[0];
    // The code's level is a practice round; the player's own game follows it, where it was.
    ASSERT_EQ(again.out.size(), 2u);
    EXPECT_EQ(again.out[0], first.out[0]) << "a second run, over the progress of the first";
    // rfind with position 0 matches only at the start of the line.
    EXPECT_EQ(first.out[1].rfind("level 1:", 0), 0u) << first.out[1];
    EXPECT_EQ(again.out[1].rfind("level 2:", 0), 0u) << "the own game went on: " << again.out[1];
    EXPECT_EQ(elsewhere.out, first.out) << "a fresh data folder";
    EXPECT_NE(otherRun.out, first.out);
}

// Plays one proper level to leave known progress, then runs refused command lines over the same
// folder and checks that the progress is unchanged.
TEST_F(ChallengeCodeRunTest, ABadCodeOrSetIsRefusedWithItsReasonAndNothingIsStored) {
    const fs::path data = dir / "kept";
    ASSERT_EQ(Game({"--headless", "--autoplay", "1", "--set", "times6-9", "--seed", "4"}, data).status, 0);
    struct Case {
        std::vector<std::string> args;
        const char* reason;
    };
    const std::string good = EncodeCode({1, "add10", false, 9});
    // Pairs arguments with a part of the expected message. The third row alters just the last
    // character of a good code, choosing '3' if it already was '2', so that it is sure to differ.
    const Case cases[] = {
        {{"--code", "HX0K2P"}, "Codes have no 0"},
        {{"--code", "ABC"}, "6 characters"},
        {{"--code", good.substr(0, 5) + (good[5] == '2' ? "3" : "2")}, "check for a typo"},
        {{"--code", good, "--seed", "3"}, "--code already fixes the seed"},
        {{"--set", "add10", "--code", good}, "--code already fixes the fact set"},
        {{"--set", "times"}, "no fact set 'times'; the sets are mixed, add10,"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"--headless", "--autoplay", "1"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Run run = Game(args, data);
        EXPECT_EQ(run.status, 2) << c.reason;
        // Empty output shows that the refusal came before any level was played.
        EXPECT_TRUE(run.out.empty());
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
    }
    // Opened after the last refused run. The fallbacks "" and -1 differ from the expected values,
    // so a missing key fails the test; level 2 is what winning level 1 left behind.
    PrefsStore store(data / PrefsStore::kFileName);
    EXPECT_EQ(store.GetString("FactSet", ""), "times6-9");
    EXPECT_EQ(store.GetInt("Level", -1), 2);
}

TEST_F(ChallengeCodeRunTest, HelpListsEverySetWithAnExample) {
    const Run help = Game({"--help"}, dir);
    ASSERT_EQ(help.status, 0);
    std::string text;
    for (const std::string& line : help.out)
        text += line + "\n";
    // Walks the program's own table, so a newly added set is checked as well. The blank after the
    // name keeps a longer name with the same beginning from matching.
    for (const FactSetRow& set : FactSets()) {
        EXPECT_NE(text.find(std::string(set.id) + " "), std::string::npos) << set.id;
        EXPECT_NE(text.find(set.title), std::string::npos) << set.title;
    }
    EXPECT_NE(text.find("--set NAME"), std::string::npos);
    EXPECT_NE(text.find("--code XXXXXX"), std::string::npos);
}

} // namespace
} // namespace nb
