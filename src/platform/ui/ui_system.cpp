/*
 * Hooks into the engine's frame and, on each pass, lays out the canvases, turns the polled pointer
 * into calls on one captured widget and hands typed input to a focused field. Picking and drawing
 * share one list of graphics in drawing order: drawing reads it forwards, picking backwards, so
 * what is painted last is hit first. The pressed and the selected widget are static state that
 * handlers can change in the middle of a pass, so Update reads them again between calls.
 */
#include "platform/ui/ui_system.h"

#include "platform/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_utility.h"

#include <algorithm>
#include <cmath>

namespace nb {

namespace {
struct Joined {
    Engine* engine = nullptr;
    std::weak_ptr<int> hooksAlive; // expires with the engine's hooks, so a new engine at the
                                   // same address is still joined
};
Joined& joined() {
    static Joined j;
    return j;
}
} // namespace

void UiSystem::JoinFrame() {
    Engine* engine = Engine::TryCurrent();
    Joined& j = joined();
    // Safe to call repeatedly: without an engine, or with the hook still in place on this one,
    // nothing happens.
    if (!engine || (engine == j.engine && !j.hooksAlive.expired())) return;
    auto alive = std::make_shared<int>(0);
    // The closure's copy of the pointer is the one that lasts, since the local one goes at return;
    // the weak pointer therefore expires when the hook is destroyed.
    engine->AddHook(
        FrameStage::Input, [alive] { Update(); }, 100);
    j.engine = engine;
    j.hooksAlive = alive;
}

// Inactive or disabled graphics are dropped here, so they are neither drawn nor hit.
std::vector<Graphic*> UiSystem::GraphicsInDrawOrder(const std::vector<Canvas*>& canvases) {
    std::vector<Graphic*> graphics;
    for (Canvas* canvas : canvases)
        for (Graphic* g : canvas->GetComponentsInChildren<Graphic>())
            if (g->isActiveAndEnabled()) graphics.push_back(g);
    return graphics;
}

Graphic* UiSystem::GraphicAt(Vec2 screenPoint) {
    std::vector<Graphic*> graphics = GraphicsInDrawOrder(Canvas::All());
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        Graphic* g = *it;
        if (g->raycastTarget &&
            RectTransformUtility::RectangleContainsScreenPoint(*g->rectTransform(), screenPoint))
            return g;
    }
    return nullptr;
}

namespace {
// How far `point` lies outside `rect` (0 inside), and whether it lies within the rectangle's
// touch target.
float DistanceOutside(Rect rect, Vec2 point) {
    // At most one outer term is positive: for x from 100 to 120 and a point at 130, max(-30, 0,
    // 10) gives 10.
    const float dx = std::max({rect.xMin() - point.x, 0.0f, point.x - rect.xMax()});
    const float dy = std::max({rect.yMin() - point.y, 0.0f, point.y - rect.yMax()});
    return std::sqrt(dx * dx + dy * dy);
}
bool WithinTouchTarget(Rect rect, Vec2 point) {
    // Each side grows separately: a 20 by 60 rectangle gets half sizes 24 and 30, so it gains 14
    // pixels left and right and none above or below.
    const Vec2 half{std::max(rect.width, UiSystem::kTouchTarget) / 2, std::max(rect.height, UiSystem::kTouchTarget) / 2};
    const Vec2 c = rect.center();
    return std::fabs(point.x - c.x) <= half.x && std::fabs(point.y - c.y) <= half.y;
}
} // namespace

Selectable* UiSystem::WidgetAt(Vec2 screenPoint) {
    std::vector<Graphic*> graphics = GraphicsInDrawOrder(Canvas::All());
    Selectable* nearest = nullptr;
    float nearestDistance = 0;
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        Graphic* g = *it;
        // Graphics that are no raycast target neither shield what lies below nor widen a widget's
        // reach.
        if (!g->raycastTarget) continue;
        RectTransform& rt = *g->rectTransform();
        Selectable* widget = g->GetComponentInParent<Selectable>();
        // The first graphic really under the point ends the walk. Its own widget wins over any
        // near miss found above it; without one, the best near miss so far is taken, or null.
        if (RectTransformUtility::RectangleContainsScreenPoint(rt, screenPoint)) return widget ? widget : nearest;
        if (!widget) continue;
        const Rect rect = rt.screenRect();
        const float distance = DistanceOutside(rect, screenPoint);
        // The strict comparison leaves a tie with the widget met first, which is the one drawn
        // higher.
        if (WithinTouchTarget(rect, screenPoint) && (!nearest || distance < nearestDistance)) {
            nearest = widget;
            nearestDistance = distance;
        }
    }
    return nearest;
}

bool UiSystem::ImageOver(Rect screenRect, float minAlpha) {
    for (Graphic* g : GraphicsInDrawOrder(Canvas::All())) {
        const auto* image = dynamic_cast<Image*>(g);
        // Only the image's tint alpha is tested, not its sprite's pixels, and raycastTarget plays
        // no part.
        if (image && image->color.a >= minAlpha && image->rectTransform()->screenRect().Overlaps(screenRect))
            return true;
    }
    return false;
}

void UiSystem::SetSelected(Selectable* selectable) {
    Selectable* previous = selected_.get();
    if (previous == selectable) return;
    // Stored before either handler runs, so a handler that asks selected() already sees the new
    // widget.
    selected_ = selectable;
    if (previous) previous->OnDeselect();
    if (selectable) selectable->OnSelect();
}

void UiSystem::Update() {
    // Layout comes first so that the hit tests below use this frame's rectangles.
    for (Canvas* canvas : Canvas::All())
        canvas->UpdateLayout();

    Vec2 at = Input::pointerPosition();
    PointerEventData event{at, pressPosition_, Input::pointerDelta()};
    if (Input::pointerDown()) {
        pressPosition_ = event.pressPosition = at;
        Selectable* target = WidgetAt(at);
        // Captured before SetSelected, whose handlers may clear it again; hence the fresh read
        // before OnPointerDown.
        pressed_ = target;
        SetSelected(target);
        if (Selectable* t = pressed_.get()) t->OnPointerDown(event);
    } else if (Input::pointerHeld() && !(event.delta == Vec2::zero)) {
        // The drag stays with the pressed widget even when the pointer has left it.
        if (Selectable* t = pressed_.get()) t->OnDrag(event);
    }
    // Not an else branch: a press and release within one frame must still give down, up and click.
    if (Input::pointerUp()) {
        if (Selectable* t = pressed_.get()) {
            t->OnPointerUp(event);
            // OnPointerUp may have cleared the press, which cancels the click. The hit test runs
            // after it and so sees any change it made to the UI.
            if (pressed_ && WidgetAt(at) == t) t->OnPointerClick(event);
        }
        pressed_.reset();
    }

    // Runs after the routing, so typing follows a selection made in this same frame.
    if (InputField* field = dynamic_cast<InputField*>(selected_.get()))
        if (field->isFocused()) field->ProcessTyped(Input::typed());
}

std::vector<UiDrawItem> UiSystem::CollectDraws() { return CollectDraws(Canvas::All()); }

std::vector<UiDrawItem> UiSystem::CollectDraws(const std::vector<Canvas*>& canvases) {
    std::vector<UiDrawItem> items;
    for (Graphic* g : GraphicsInDrawOrder(canvases)) {
        UiDrawItem item;
        RectTransform* rt = g->rectTransform();
        item.matrix = rt->localToScreen();
        item.color = g->color;
        if (auto* image = dynamic_cast<Image*>(g)) {
            image->FilledArea(item.rect, item.uv);
            if (image->sprite) item.texture = image->sprite->texture;
        } else if (auto* text = dynamic_cast<Text*>(g)) {
            item.kind = UiDrawItem::Kind::Text;
            item.rect = rt->rect();
            item.lines = text->Layout();
            // The runs carry the text's colour (or their rich-text colour); the tint carries only
            // its alpha, which fades every run alike. A tint of the whole colour would apply the
            // colour twice and draw every coloured text darker than it is.
            item.color = Color(1, 1, 1, g->color.a);
            // Runs in the text's own colour get alpha 1 because the tint already brings it: at
            // alpha 0.5, keeping both would draw them at 0.25.
            for (TextLine& line : item.lines)
                for (TextRun& run : line.runs)
                    if (run.color == g->color) run.color.a = 1;
        } else {
            // Any other kind of graphic draws nothing, though it can still catch the pointer.
            continue;
        }
        if (Shadow* shadow = g->GetComponent<Shadow>(); shadow && shadow->isActiveAndEnabled()) {
            // Copied while the item is complete and pushed ahead of it, so the shadow lies
            // underneath. The offset is in local space and goes through the same matrix.
            UiDrawItem under = item;
            Vec2 d = shadow->effectDistance;
            under.rect.x += d.x;
            under.rect.y += d.y;
            under.color = shadow->effectColor;
            // Fades the shadow with its graphic: 0.5 on a graphic at 0.5 gives 0.25.
            under.color.a *= g->color.a;
            if (under.kind == UiDrawItem::Kind::Text) {
                // The shadow keeps the text's shape but not its colours.
                for (TextLine& line : under.lines)
                    for (TextRun& run : line.runs)
                        run.color = Color::white;
            }
            items.push_back(std::move(under));
        }
        items.push_back(std::move(item));
    }
    return items;
}

// Raises no OnDeselect or OnPointerUp, and leaves the engine hook joined.
void UiSystem::Reset() {
    pressed_.reset();
    selected_.reset();
    pressPosition_ = {};
}

} // namespace nb
