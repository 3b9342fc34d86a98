// GemObj: the designer's description of one badge kind: its action, the colour given to the
// badge's model and the sprite it shows. HighLightColor, InActive and HighLightSprite are kept
// with the data; the badge does not use them.
//
// Depends on: core/gem_type.h, platform/render/sprite.h, platform/values.h.
#pragma once

#include "core/gem_type.h"
#include "platform/render/sprite.h"
#include "platform/values.h"

#include <memory>

namespace nb {

struct GemObj {
    GemType type = GemType::Punch;
    Color color = Color::white;
    Color HighLightColor = Color::white;
    Color InActive = Color::gray;
    std::shared_ptr<nb::Sprite> Sprite;
    std::shared_ptr<nb::Sprite> HighLightSprite;
};

} // namespace nb
