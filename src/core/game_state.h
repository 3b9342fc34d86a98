// GameState: the state the game is in (GameController::State holds the current one).
//
// Depends on: nothing.
#pragma once

#include <cstdint>

namespace nb {

enum class GameState : int32_t {
    Starting = 0,       // from the game controller's first run until play starts
    Playing = 1,        // after Play
    Pause = 2,          // the pause screen is up
    LevelCompleted = 3, // final for the scene
    GameOver = 4,       // final for the scene
    Settings = 5,       // the settings panel is open
    Shifting = 6,       // no component enters it; only its predicate exists
};

} // namespace nb
