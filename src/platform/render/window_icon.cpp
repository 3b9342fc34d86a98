/*
 * Keeps one shared icon and a counter that rises on every Set, even when the same texture is set
 * again.
 */
#include "platform/render/window_icon.h"

#include <utility>

namespace nb {

namespace {
std::shared_ptr<const Texture2D> gIcon;
std::uint64_t gVersion = 0;
} // namespace

void WindowIcon::Set(std::shared_ptr<const Texture2D> icon) {
    gIcon = std::move(icon);
    ++gVersion;
}

std::shared_ptr<const Texture2D> WindowIcon::Get() { return gIcon; }

std::uint64_t WindowIcon::Version() { return gVersion; }

} // namespace nb
