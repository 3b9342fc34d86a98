// The scene "Main": the level the game plays, built in code.
//
//   RegisterMainScene();              at start-up: the templates and the scene builder
//   SceneManager::LoadScene("Main");  (or Engine::LoadSceneNow at start-up and in tests)
//
// What stands in it: a light and the ground; the game controller; the board and the turn
// manager; the camera rig with the main camera, which carries the equation holder (the
// challenge's cameraTf) and the number blocks with their factory in front of it; the equation
// challenge, the number dragging; the level spawner with the bot template; the player's fighter
// at the origin facing +z with the name-tag manager; the canvas; in a development or debug build
// (core/dev_build.h) the on-screen error overlay. The game's links (content/game_links_impl.h)
// are installed with the scene.
//
// Building it begins a level (challenge/level_code.h): the shared generator is reseeded with the
// level's seed before anything draws, and the equation challenge gets the seed too. The
// equations are those of the stored fact set (Data::FactSet, also GameController::FactSet),
// kept on the chosen set by a FactSetSwitch; a MistakeRecorder keeps "my mistakes".
//
// The challenge is laid out for the dragging: a placed equation's answer slot sits
// kDragHeight in front of the main camera on its view axis, so a block held level with the
// slot and to its right lies on the slot's leftward line.
//
// Depends on: content/ (camera rig, fighter templates, equations, number blocks, canvas),
// core/, combat/, challenge/, platform/ render and scene components.
#pragma once

#include "platform/values.h"

namespace nb {

inline constexpr const char* kMainScene = "Main";
// Where the dragging holds a block: ChoseController's dragHeight.
inline constexpr float kDragHeight = 5.7f;
// The camera rig: above, behind and to the right of the player, looking down and a little
// across, so that on a landscape screen the player and the bot it fights stand side by side
// left of the centre, the bots waiting behind them in line.
inline constexpr Vec3 kMainRigPosition{5, 6.5f, -6.5f};
inline constexpr Vec3 kMainRigEuler{28, -10, 0};
// A placed equation's answer slot in the main camera's frame (right, up, forward): the upper
// third of the screen, right of the centre, the printed equation running to its left.
inline constexpr Vec3 kSlotInCamera{1.2f, 1.6f, kDragHeight};
// The number blocks' parent in the main camera's frame and its scale: the heap (local x
// -1.6..2.6, y 0.6..2.8, z 0.5) lies to the right, below the slot and clear of the fighters
// and of the counters along the bottom of the screen.
inline constexpr Vec3 kBlocksInCamera{2.6f, -2.2f, kDragHeight};
inline constexpr float kBlocksScale = 0.7f;

void RegisterMainScene();
void BuildMainScene();

} // namespace nb
