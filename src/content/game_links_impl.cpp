/*
 * Each MakeGameLinks call makes a separate object, so InstallGameLinks hands GameController a new
 * one whenever it runs.
 */
#include "content/game_links_impl.h"

#include "combat/world_links.h"
#include "core/game_controller.h"
#include "ui/canvas_controller.h"

namespace nb {

std::shared_ptr<GameLinks> MakeGameLinks() { return std::make_shared<WithWorldLinks<CanvasLinks>>(); }

void InstallGameLinks() { GameController::SetLinks(MakeGameLinks()); }

} // namespace nb
