// UiSystem: runs the UI each frame and describes what to draw.
//
// JoinFrame() joins the current engine's frame, once per engine: at the input stage, after the
// engine has polled the input, UiSystem::Update() (order 100). Canvases call it when they are
// created, so a scene with one routes the pointer without further set-up; the backends call it
// too, and a test with widgets but no canvas calls it itself.
// Update():
//   1. fits every root canvas to the screen;
//   2. routes the pointer: a press goes to the widget under it (WidgetAt) and selects it (the
//      previous selection is deselected; a press on nothing deselects); moving while pressed
//      drags the pressed widget; a release over the same widget clicks it;
//   3. hands this frame's typed input to the selected input field, if it is focused.
//
// CollectDraws() lists what the screen canvases show, bottom to top, for the renderer: quads
// (an image, or its shadow) with their texture coordinates, and texts with their laid-out
// lines, whose runs carry the colours (a text's tint is white with the text's alpha). CollectDraws(canvases) does the same for the given canvases (the world ones, whose
// matrices map to world units). Pointer routing sees the screen canvases only.
//
// Depends on: ui/*.h, input.h, gui.h, engine.h.
#pragma once

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"

#include <memory>
#include <vector>

namespace nb {

class Canvas;

struct UiDrawItem {
    enum class Kind { Quad, Text };
    Kind kind = Kind::Quad;
    Mat4 matrix; // the element's local space (origin at its pivot, y up) to screen pixels
                 // (world units for a world canvas)
    Rect rect;   // in local space
    Rect uv{0, 0, 1, 1};
    Color color;                        // tint (texts: multiplies each run's colour)
    std::shared_ptr<Texture2D> texture; // null: plain colour
    std::vector<TextLine> lines;        // texts: relative to rect's top-left corner, y down
};

class UiSystem {
  public:
    static void JoinFrame();
    static void Update();

    // A control smaller than this on screen (pixels, either side) still takes a press within
    // this distance of its centre: what a fingertip, or a hand on a small window, can aim at.
    static constexpr float kTouchTarget = 48;

    // Topmost raycast-target graphic under a screen point (drawing order: canvases by
    // sortingOrder, then hierarchy order, later siblings on top).
    static Graphic* GraphicAt(Vec2 screenPoint);
    // The widget a press at that point takes: the first Selectable on or above the topmost
    // graphic under it; when that is no widget's, the nearest widget drawn above it whose rectangle,
    // grown to kTouchTarget where it is smaller, holds the point. So a panel still shields what
    // lies below it, and a press just beside a small switch or button still reaches it.
    static Selectable* WidgetAt(Vec2 screenPoint);
    static bool IsPointerOverUi() { return GraphicAt(Input::pointerPosition()) != nullptr; }
    // Whether a screen canvas draws an image at least `minAlpha` opaque over part of `screenRect`
    // (pixels, y up): what would hide something drawn under the UI there.
    static bool ImageOver(Rect screenRect, float minAlpha);

    static Selectable* selected() { return selected_.get(); }
    static void SetSelected(Selectable* selectable);

    static std::vector<UiDrawItem> CollectDraws();
    static std::vector<UiDrawItem> CollectDraws(const std::vector<Canvas*>& canvases);

    static void Reset(); // forget the press and the selection (between tests)

  private:
    static std::vector<Graphic*> GraphicsInDrawOrder(const std::vector<Canvas*>& canvases);

    static inline Ref<Selectable> pressed_;
    static inline Ref<Selectable> selected_;
    static inline Vec2 pressPosition_;
};

} // namespace nb
