// The scene "Main": the level the game plays, built in code.
//
//   RegisterMainScene();              at start-up: the templates and the scene builder
//   SceneManager::LoadScene("Main");  (or Engine::LoadSceneNow at start-up and in tests)
//
// What stands in it: a light and the ground; the game controller; the board and the turn
// manager; the camera rig with the main camera, which carries the equation holder (the
// challenge's cameraTf) and the number blocks with their factory in front of it; the equation
// challenge, the number dragging; the level spawner with the bot template; the player's fighter
// at the origin facing +z with the name-tag manager; what a blow feels like
// (presentation/hit_feel.h: the rig's jolt, the hit-stop, the sparks); the canvas; in a
// development or debug build (core/dev_build.h) the on-screen error overlay. The game's links
// (content/game_links_impl.h) are installed with the scene.
//
// Building it begins a level (challenge/level_code.h): the shared generator is reseeded with the
// level's seed before anything draws, and the equation challenge gets the seed too. The
// equations are those of the stored fact set (Data::FactSet, also GameController::FactSet),
// kept on the chosen set by a FactSetSwitch; a MistakeRecorder keeps "my mistakes".
//
// The challenge is laid out for the dragging: a placed equation's answer slot sits
// kDragHeight in front of the main camera, so a block held level with the slot and to its
// right lies on the slot's leftward line. The framing (presentation/view_framing.h) follows the
// screen's shape: on a landscape screen the player and the bot it fights stand side by side
// left of the centre, the equation above right and the heap below it on the right; on a portrait
// one the fight takes the upper part, the equation the middle and the heap the lower part.
// A second camera draws the challenge's layer (content/equations.h) over the world.
//
// Depends on: content/ (camera rig, fighter templates, equations, number blocks, canvas),
// core/, combat/, challenge/, presentation/, platform/ render and scene components.
#pragma once

#include "presentation/view_framing.h"

namespace nb {

inline constexpr const char* kMainScene = "Main";
// Where the dragging holds a block: ChoseController's dragHeight.
inline constexpr float kDragHeight = 5.7f;

// The fight on a landscape screen: the rig above, behind and to the right of the player, looking
// down and a little across; the slot a fixed way in from the right edge of the view, the heap in
// the lower right corner, above the counters.
inline constexpr FramingPreset kLandscapeFraming{
    .rigOffset = {5, 6.5f, -6.5f},
    .rigEuler = {28, -10, 0},
    .fieldOfView = 60,
    .slot = {{1, 0}, {-4.65f, 1.35f}},
    .heap = {{1, -1}, {-2.65f, 1.92f}},
    .heapScale = 0.85f,
    .heapColumns = 11,
    .heapRows = 5,
    .heapPitch = 0.5f,
    // Over the far end of the road: under the clock, left of the power gauge, above the fight.
    .panel = {0.3f, 0.64f, 0.36f, 0.12f},
};
// On a portrait screen: a wider lens, the fighters in the upper part, the equation across the
// middle, the heap across the lower part.
inline constexpr FramingPreset kPortraitFraming{
    .rigOffset = {2.2f, 4.5f, -7.5f},
    .rigEuler = {32, -12, 0},
    .fieldOfView = 75,
    .slot = {{0, 0}, {1.6f, -0.15f}},
    .heap = {{0, -1}, {0, 2.24f}},
    .heapScale = 0.95f,
    .heapColumns = 9,
    .heapRows = 6,
    .heapPitch = 0.5f,
    // Across the screen, between the fighters' feet and the heap.
    .panel = {0.04f, 0.415f, 0.92f, 0.09f},
};

void RegisterMainScene();
void BuildMainScene();

} // namespace nb
