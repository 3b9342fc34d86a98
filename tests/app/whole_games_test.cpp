// Whole games as the program plays them by itself (--headless --autoplay): each level of a run
// must end completed, whatever the seed, the way of answering (dragging or the digit keys) and
// the screen the game is laid out for. The runs of a group go side by side.
#include "app/fresh_folder.h"
#include "app/game_process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace nb {
namespace {

namespace fs = std::filesystem;
using test::GameProcess;

constexpr int kLevels = 5;

struct GameRun {
    int seed;
    std::string size; // empty: the default window
    bool keys = false;
};

std::string Name(const GameRun& run) {
    return "seed " + std::to_string(run.seed) + (run.size.empty() ? "" : " --size " + run.size) +
           (run.keys ? " --keys" : "");
}

struct Group {
    std::string name;
    std::vector<GameRun> runs;
};

class WholeGamesTest : public test::FreshFolderTest<::testing::TestWithParam<Group>> {};

TEST_P(WholeGamesTest, AutoplayCompletesEveryLevel) {
    std::vector<std::unique_ptr<GameProcess>> games;
    for (const GameRun& run : GetParam().runs) {
        const fs::path data = dir / std::to_string(games.size());
        std::vector<std::string> args = {
            "--headless", "--autoplay", std::to_string(kLevels), "--seed", std::to_string(run.seed),
            "--data-dir", data.string()};
        if (!run.size.empty()) args.insert(args.end(), {"--size", run.size});
        if (run.keys) args.push_back("--keys");
        games.push_back(std::make_unique<GameProcess>(args));
    }
    for (size_t i = 0; i < games.size(); ++i) {
        const GameRun& run = GetParam().runs[i];
        const int status = games[i]->Wait();
        ASSERT_TRUE(WIFEXITED(status)) << Name(run) << "\n" << games[i]->err();
        EXPECT_EQ(WEXITSTATUS(status), 0) << Name(run);
        int completed = 0;
        std::string lines;
        for (const std::string& line : games[i]->out()) {
            completed += test::IsCompletedLine(line);
            lines += "\n  " + line;
        }
        EXPECT_EQ(completed, kLevels) << Name(run) << lines;
    }
}

// Twenty seeds by dragging on the default window, in four groups; a few by the keys; and the
// portrait and the widest screens, by both.
std::vector<Group> Groups() {
    std::vector<Group> groups;
    for (int first = 1; first <= 16; first += 5) {
        Group group{"Seeds" + std::to_string(first) + "To" + std::to_string(first + 4), {}};
        for (int seed = first; seed < first + 5; ++seed)
            group.runs.push_back({seed, ""});
        groups.push_back(group);
    }
    groups.push_back({"Keys", {{21, "", true}, {22, "", true}, {23, "", true}}});
    groups.push_back({"Sizes",
                      {{24, "540x960"},
                       {25, "540x960", true},
                       {26, "2340x1080"},
                       {27, "2340x1080", true},
                       {28, "800x600"}}});
    return groups;
}

INSTANTIATE_TEST_SUITE_P(Runs, WholeGamesTest, ::testing::ValuesIn(Groups()),
                         [](const ::testing::TestParamInfo<Group>& info) { return info.param.name; });

} // namespace
} // namespace nb
