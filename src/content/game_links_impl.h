// The game's GameLinks: the one implementation the scene "Main" installs
// (GameController::SetLinks), stacked from the world's part (level spawner, leaderboard rows;
// combat/world_links.h) over the screens' part.
//
//   InstallGameLinks();   by the scene builder, before the game controller first runs
//
// Depends on: core/game_links.h, combat/world_links.h, core/game_controller.h,
// ui/canvas_controller.h.
#pragma once

#include "core/game_links.h"

#include <memory>

namespace nb {

std::shared_ptr<GameLinks> MakeGameLinks();
void InstallGameLinks();

} // namespace nb
