/*
 * Builds sprites whose rect fits their texture and converts that rect to texture coordinates and
 * world units.
 */
#include "platform/render/sprite.h"

#include "platform/render/report.h"

#include <algorithm>

namespace nb {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vec2 pivot,
                                       float pixelsPerUnit, Vec4 border) {
    auto sprite = std::make_shared<Sprite>();
    if (texture) {
        float w = float(texture->width()), h = float(texture->height());
        // Clamping the edges keeps the overlap: in a 64 x 64 texture, x 48 with width 32 becomes x
        // 48 with width 16. A rect wholly outside shrinks to no area. The pivot then applies to
        // the clamped rect.
        Rect clamped = Rect::MinMaxRect(std::clamp(rect.xMin(), 0.0f, w), std::clamp(rect.yMin(), 0.0f, h),
                                        std::clamp(rect.xMax(), 0.0f, w), std::clamp(rect.yMax(), 0.0f, h));
        if (!(clamped == rect))
            ReportRenderProblem("sprite rect lies outside its " + std::to_string(texture->width()) + "x" +
                                std::to_string(texture->height()) + " texture; clamped");
        rect = clamped;
        sprite->name = texture->name;
    }
    sprite->texture = std::move(texture);
    sprite->rect = rect;
    sprite->pivot = pivot;
    // Zero or a negative value would break the division in worldSize.
    sprite->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    sprite->border = border;
    return sprite;
}

Rect Sprite::uvRect() const {
    if (!texture) return Rect(0, 0, 1, 1);
    float w = float(texture->width()), h = float(texture->height());
    // In a 64 x 64 texture, the rect (16, 32, 16, 16) gives (0.25, 0.5, 0.25, 0.25).
    return Rect(rect.x / w, rect.y / h, rect.width / w, rect.height / h);
}

Vec2 Sprite::worldSize() const { return rect.size() / pixelsPerUnit; }

} // namespace nb
