// The game's icon, painted in code: a red glove punching an amber "7" block on a blue tile.
// The window shows it (GameController::icon, set by the scene "Main") and the build writes it at
// the desktop's icon sizes (tools/write_icons.cpp), so the menu and the window show one picture.
//
//   std::shared_ptr<Texture2D> t = PaintGameIcon(48);   48 x 48, applied, clear outside the tile
//   GameIcon();                                        the window's copy (256 px), painted once
//
// The picture is drawn from shapes measured in parts of the whole, with edges smoothed over one
// pixel, so every size shows the same layout.
//
// Depends on: platform/render/texture.h.
#pragma once

#include "platform/render/texture.h"

#include <memory>

namespace nb {

// size: pixels on a side, at least 1.
std::shared_ptr<Texture2D> PaintGameIcon(int size);
std::shared_ptr<Texture2D> GameIcon();

} // namespace nb
