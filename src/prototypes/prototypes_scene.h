// The scene "Prototypes": the small prototype behaviours in a harbour street, built in code.
//
//   RegisterPrototypesScene();                  at start-up: the "Shop" templates and the builder
//   SceneManager::LoadScene(kPrototypesScene);  (numbrawl --scene Prototypes)
//
// What stands in it: the camera above the start of a road running along +z, a sun; the land
// with the road, its sidewalks and centre line; a ForwardHouseSpawner lining both sides with the
// "Shop" buildings; the sea around the land under a water material whose ripple texture Water
// scrolls; at the end of the street a sign on a post whose board turns with the camera (CamRot);
// the player's ball ("Player") with the three drag controllers; a bar of key hints at the bottom
// of the screen.
//
// One controller runs at a time: the key 1 picks PlayerSmashController (the default), 2
// PlayerSweepController, 3 PlayerVortexController (typed digits, so the top row and the keypad
// both work); the ball stops at a switch, a sweep waits where the ball stands, and the hint of
// the running controller lights up. Every controller runs without the game's Playing state
// (isPlaying), dragged with the pointer.
//
// Depends on: prototypes/ (controllers, Water, ForwardHouseSpawner, CamRot), content/scene_kit.h,
// prototypes/shop_templates.h, platform/ (input, physics, render, ui, scene manager).
#pragma once

#include "platform/values.h"

namespace nb {

inline constexpr const char* kPrototypesScene = "Prototypes";
inline constexpr float kStreetLength = 120; // the land the street runs on, from z = 0
inline constexpr Vec3 kPlayerStart{0, 0, 6};

void RegisterPrototypesScene();
void BuildPrototypesScene();

} // namespace nb
