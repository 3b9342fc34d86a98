// WindowIcon: the picture the window shows as its icon (title bar, task switcher).
//
//   WindowIcon::Set(texture);   the game's icon; null means none
//   WindowIcon::Get();          what was set last
//   WindowIcon::Version();      changes on every Set, so the window knows to apply it again
//
// The window backend (platform/sdl/window.cpp) applies it when the window opens and whenever it
// changes, from the texture's applied pixels. Headless runs keep it without showing it. A window
// that has shown an icon keeps it when the icon is set back to none.
//
// Depends on: platform/render/texture.h.
#pragma once

#include "platform/render/texture.h"

#include <cstdint>
#include <memory>

namespace nb {

class WindowIcon {
  public:
    static void Set(std::shared_ptr<const Texture2D> icon);
    static std::shared_ptr<const Texture2D> Get();
    static std::uint64_t Version();
};

} // namespace nb
