// The command line as a player or a script meets it through the program itself: one plain form
// for every number, nothing beside a challenge code that would change it, one line per refusal
// (whatever was typed), and an exit status that says whether the asked-for picture was written.
#include "app/fresh_folder.h"
#include "app/game_process.h"

#include "challenge/challenge_code.h"
#include "challenge/fact_sets.h"
#include "platform/prefs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace nb {
namespace {

namespace fs = std::filesystem;
using test::GameProcess;

struct Ran {
    int status = -1; // the exit status; -1 when the game did not exit by itself
    std::vector<std::string> out;
    std::string err;
};

class CommandLineTest : public test::FreshFolderTest<> {
  protected:
    Ran Game(std::vector<std::string> args) {
        args.insert(args.end(), {"--data-dir", dir.string()});
        GameProcess game(args);
        const int status = game.Wait();
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, game.out(), game.err()};
    }
};

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

std::size_t LineCount(const std::string& text) {
    std::size_t lines = 0;
    for (char c : text)
        lines += c == '\n';
    return lines + (!text.empty() && text.back() != '\n');
}

TEST_F(CommandLineTest, EveryNumberTakesThePlainFormAndEachRefusalIsOneLine) {
    const std::string code = EncodeCode({5, "add10", false, 3});
    const std::string longName(100'000, 'a'); // near the longest argument Linux passes
    struct Case {
        std::vector<std::string> args;
        const char* says; // part of the one line
    };
    const Case cases[] = {
        {{"--autoplay", " 3"}, "bad value ' 3' for --autoplay"},
        {{"--autoplay", "+3"}, "bad value '+3' for --autoplay"},
        {{"--autoplay", "1", "--level", "+1"}, "for --level"},
        {{"--autoplay", "1", "--size", " 100x 100"}, "for --size"},
        {{"--autoplay", "1", "--think", "3600.0001"}, "for --think"},
        {{"--frames", "0x10"}, "for --frames"},
        {{"--autoplay", "1", "--code", code, "--level", "4"}, "--code already fixes the level"},
        {{"--autoplay", "1", "--calm", "--code", code}, "--code already fixes the calm mode"},
        {{"--autoplay", "1", "--code", code, "--set", "add10"}, "--code already fixes the fact set"},
        {{"--code", "\x1b[2J\nAB"}, "\\x1B[2J\\x0AAB"},
        {{"--set", "\x1b]0;title\x07"}, "no fact set '\\x1B]0;title\\x07'"},
        {{"--set", longName}, "no fact set 'aaaa"},
        {{"--scene", longName}, "no scene 'aaaa"},
        {{"--" + longName}, "unknown option '--aaaa"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--headless"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Ran run = Game(args);
        const std::string shown =
            c.args.front().size() > 100 ? c.args.front().substr(0, 100) : c.args.front();
        EXPECT_EQ(run.status, 2) << shown << ": " << run.err.substr(0, 200);
        EXPECT_TRUE(run.out.empty()) << shown;
        EXPECT_EQ(LineCount(run.err), 1u) << shown << ": " << run.err.substr(0, 200);
        EXPECT_NE(run.err.find(c.says), std::string::npos) << shown << ": " << run.err.substr(0, 200);
        EXPECT_LT(run.err.size(), 300u) << shown << ": a value echoed whole";
        EXPECT_EQ(run.err.find('\x1b'), std::string::npos) << shown << ": ESC reached the terminal";
    }
    EXPECT_FALSE(fs::exists(dir / PrefsStore::kFileName)) << "a refused command line stores nothing";
}

// A very late level wins more than the old range of a score took: the game's own score must read
// back, so that the next level goes on from it.
TEST_F(CommandLineTest, AScoreTheGameReachesIsKept) {
    const Ran run = Game({"--headless", "--autoplay", "4", "--level", "999990", "--seed", "1"});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.out.size(), 4u) << run.err;
    float last = 0;
    for (const std::string& line : run.out) {
        const std::size_t at = line.find("score ");
        ASSERT_NE(at, std::string::npos) << line;
        const float score = std::strtof(line.c_str() + at + 6, nullptr);
        EXPECT_GT(score, last) << line;
        last = score;
    }
    EXPECT_EQ(run.err.find("outside"), std::string::npos) << run.err;
}

// A picture that was asked for and not written ends the run with a failure and one line.
TEST_F(CommandLineTest, AScreenshotThatIsNotWrittenFailsTheRun) {
    const fs::path folder = dir / "folder";
    fs::create_directories(folder);
    const std::string unwritable[] = {(dir / "missing" / "shot.png").string(), folder.string(), "/dev/full"};
    for (const std::string& path : unwritable) {
        const Ran run = Game({"--frames", "2", "--screenshot", path});
        EXPECT_EQ(run.status, 1) << path << ": " << run.err;
        EXPECT_NE(run.err.find("Screenshot " + path + " not written: "), std::string::npos) << run.err;
    }
    const Ran headless = Game({"--headless", "--frames", "2", "--screenshot", (dir / "shot.png").string()});
    EXPECT_EQ(headless.status, 2) << headless.err;
    EXPECT_EQ(LineCount(headless.err), 1u) << headless.err;
    EXPECT_NE(headless.err.find("--screenshot needs a window"), std::string::npos) << headless.err;

    const fs::path written = dir / "shot.png";
    const Ran shot = Game({"--frames", "2", "--screenshot", written.string()});
    EXPECT_EQ(shot.status, 0) << shot.err;
    EXPECT_GT(fs::file_size(written), 0u);
}

// With fontconfig finding nothing, the font is found where font packages put it: the digits and
// sums are there, and the run plays the same level as with fontconfig.
TEST_F(CommandLineTest, AFontIsFoundWithoutFontconfig) {
    const std::vector<std::string> level = {"--headless", "--autoplay", "1", "--seed", "6"};
    const Ran usual = Game(level);
    ASSERT_EQ(usual.status, 0) << usual.err;
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path empty = dir.parent_path() / (dir.filename().string() + ".fonts.conf");
    std::ofstream(empty) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
    const test::ScopedEnv config("FONTCONFIG_FILE", empty.c_str());
    const Ran run = Game(level);
    fs::remove(empty);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.find("text is off"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, usual.out);
}

// Without a display a window cannot be shown: the game says so and fails, rather than run unseen
// on SDL's offscreen fallback until killed.
TEST_F(CommandLineTest, NoDisplayEndsAWindowedRunWithOneLine) {
    const test::ScopedEnv display("DISPLAY", nullptr);
    const test::ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    const test::ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
    const Ran run = Game({"--frames", "600"});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(Count(run.err, "No display"), 1u) << run.err;
}

} // namespace
} // namespace nb
