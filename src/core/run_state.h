// RunState: everything the game keeps for the whole run (the process), in one record with one
// Reset.
//
//   RunState::Get().score += 10;     the same value as GameController::Score
//   RunState::Reset();               a new run: every value back to its default (tests)
//
// What it holds:
//   the game values    the game controller's State, Score, GameTime, Level … PlayerColor; the
//                      game controller names them (GameController::Score is RunState's score)
//   the fight, screens the actions bots have shown (combat/af_gem.h), the camera's zoom
//                      (behaviours/camera_controller.h), play at once on the next load
//                      (ui/canvas_controller.h)
//   progress           the level's record, clock and score at its start (core/progress.h)
//   practice           the practice round armed and the one in play (core/practice_round.h)
//   levelSeeds         the run's seed, the seeds of the level begun and of a code waiting, and
//                      how often each level was begun (challenge/level_code.h)
// The events of the game controller, the board and the fighters are not state: their
// subscribers come and go with the components that hold them.
//
// Depends on: core/data.h, core/game_state.h, core/gem_type.h, core/progress.h (LevelRecord),
// core/practice_round.h (PracticeLevel).
#pragma once

#include "core/data.h"
#include "core/game_state.h"
#include "core/gem_type.h"
#include "core/practice_round.h"
#include "core/progress.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace nb {

struct RunState {
    // ---- the game values (GameController)
    GameState state = GameState::Starting;
    float score = 0;
    float gameTime = 0;
    int level = 0;
    int diamond = 0;
    int coin = 0;
    int kills = 0;
    int wrongDrops = 0; // wrong drops in this level; 0 at the first run
    int life = 0;
    int playerSkinIdx = 0;
    std::string playerName; // empty until the canvas controller sets it
    bool isVibration = false;
    bool isSound = true;
    bool isMusic = false;
    bool isCalm = false;           // calm mode: slower drain, gentler bots (core/calm_mode.h)
    std::string factSet{"mixed"}; // the practised set's id (challenge/fact_sets.h)
    Color playerColor = kDefaultPlayerColor; // the player's picked colour

    // ---- the fight and the screens
    std::set<GemType> actedKinds; // the actions a bot has shown, whose badges lose their label
    bool isZoom = false;          // a camera zoom is running (CameraController::IsZoom)
    bool playOnLoad = false;      // the level being loaded starts play at once (NEXT, RESTART)

    // ---- the level's progress (core/progress.h)
    struct Progress {
        LevelRecord record;
        std::vector<float> answers; // seconds each right answer took
        float scoreAtStart = 0;
        int secondShown = -1; // the whole second the HUD clock shows
    } progress;

    // ---- practice rounds (core/practice_round.h)
    struct Practice {
        std::optional<PracticeLevel> armed;
        std::optional<PracticeLevel> playing;
    } practice;

    // ---- level seeds (challenge/level_code.h)
    struct LevelSeeds {
        std::optional<uint32_t> pending; // a code's, for the next level begun
        std::optional<uint32_t> seed;    // of the level begun last
        bool fromCode = false;           // that seed came from a code
        std::optional<uint64_t> run;     // drawn at the run's first level
        std::map<int, int> plays;        // how often each level was begun
    } levelSeeds;

    static RunState& Get() {
        static RunState run;
        return run;
    }
    static void Reset() { Get() = RunState{}; }
};

} // namespace nb
