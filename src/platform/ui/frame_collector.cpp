/*
 * Turns the scene and the UI into lists of DrawCall, without drawing anything itself. For a camera
 * the order is renderers, then world canvases, then debug lines, appended to that camera's own
 * list. Screen canvases go to a separate list, with the caret or selection highlight of the
 * focused input field last. Both canvas paths walk the items UiSystem::CollectDraws returns, but
 * one maps points to screen pixels at once, while the other keeps them in the element's space and
 * leaves placement to a model matrix.
 */
#include "platform/ui/frame_collector.h"

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/render/debug_draw.h"
#include "platform/render/renderer.h"
#include "platform/render/screen_draw.h"
#include "platform/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/input_field.h"
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace nb {

// Goes through the lines once per depth mode, since depthTest belongs to a whole call. Two
// consecutive vertices form one segment, and a mode without lines adds no call.
void AppendDebugLineCalls(std::vector<DrawCall>& out) {
    const auto& lines = DebugLines::Active();
    if (lines.empty()) return;
    for (bool depthTested : {true, false}) {
        DrawCall call;
        call.lines = true;
        call.depthTest = depthTested;
        call.queue = RenderQueue::Overlay;
        call.blend = {BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha, false, false, false};
        for (const auto& l : lines) {
            if (l.depthTest != depthTested) continue;
            RenderVertex a, b;
            a.position = l.start;
            b.position = l.end;
            a.color = b.color = l.color;
            call.vertices.push_back(a);
            call.vertices.push_back(b);
        }
        if (!call.vertices.empty()) out.push_back(std::move(call));
    }
}

std::vector<CameraPass> CollectCameraPasses() {
    std::vector<CameraPass> passes;
    // Fetched once and reused for every camera, so the passes differ by culling mask and view, not
    // by the set of renderers.
    std::vector<Renderer*> renderers = Renderer::All();
    for (Camera* camera : Camera::allCameras()) {
        CameraPass pass;
        pass.view = camera->view();
        pass.background = camera->backgroundColor;
        pass.overlay = camera->overlay;
        pass.overCanvas = camera->overlay && camera->overCanvas;
        // Set only while the renderers append their calls and back to null afterwards; the
        // canvases and debug lines below work without a current camera.
        Camera::SetCurrent(camera);
        for (Renderer* r : renderers) {
            // Layer n is bit n of the mask: a renderer on layer 3 is drawn when bit value 8 is
            // set.
            if (camera->cullingMask & (1u << r->sceneObject()->layer()))
                r->AppendDrawCalls(pass.view, pass.calls);
        }
        Camera::SetCurrent(nullptr);
        AppendWorldCanvasDrawCalls(pass.view, camera->cullingMask, pass.calls);
        AppendDebugLineCalls(pass.calls);
        passes.push_back(std::move(pass));
    }
    return passes;
}

namespace {

constexpr float kCaretBlink = 0.53f;      // seconds on, then as long off
constexpr float kCaretWidth = 2;          // canvas units
constexpr float kLargestWorldGlyph = 128; // pixels, the largest atlas: nearer text is magnified
constexpr Color kSelection{0.25f, 0.55f, 1, 0.4f};

// Text lines are laid out from the rect's top-left corner, y down.
PointMap TextMap(const Rect& rect, const Mat4& toScreen) {
    // The rect is copied but the matrix is held by reference, so it must outlive the map; callers
    // pass a named matrix, not a temporary. With xMin -50 and yMax 20, the layout point (10, 5)
    // becomes the local point (-40, 15).
    return [rect, &toScreen](Vec2 p) {
        return Vec2(toScreen.MultiplyPoint3x4(Vec3(rect.xMin() + p.x, rect.yMax() - p.y, 0)));
    };
}

// The caret, or the highlight over the whole text while it is all selected.
void AppendCaret(const InputField& field, std::vector<DrawCall>& out) {
    const Text* text = field.textComponent.get();
    if (!text || !text->isActiveAndEnabled()) return;
    // One blink period is 1.06 s: at 1.2 s the remainder is 0.14 and the caret shows, at 0.6 s it
    // is hidden. The highlight skips this test and stays steady.
    if (!field.allSelected() && std::fmod(Time::unscaledTime(), 2 * kCaretBlink) >= kCaretBlink) return;
    const TextMetrics& metrics = GUI::textMetrics();
    GUIStyle style = text->style();
    int size = style.effectiveFontSize();
    float lineHeight = metrics.lineHeight(size, style.font);
    // The caret stands after caretPosition code points of the shown text's first line.
    std::vector<TextLine> lines = text->Layout();
    Vec2 lineStart = lines.empty() ? Vec2::zero : lines.front().position;
    if (lines.empty() || lines.front().runs.empty()) {
        // An empty field: the caret sits where its text would start.
        Rect r = text->rectTransform()->rect();
        std::vector<TextLine> probe = style.Layout(Rect(0, 0, r.width, r.height), "|");
        if (!probe.empty()) lineStart = probe.front().position;
    }
    const std::string& value = field.text();
    size_t bytes = 0;
    // Turns a caret position in code points into a byte offset by stepping over UTF-8 continuation
    // bytes (10xxxxxx). In "aé" caret 2 gives 3 bytes, so substr never cuts a character in half.
    for (int cp = 0; cp < field.caretPosition() && bytes < value.size(); ++cp) {
        ++bytes;
        while (bytes < value.size() && (static_cast<unsigned char>(value[bytes]) & 0xC0) == 0x80)
            ++bytes;
    }
    float x =
        lineStart.x + metrics.lineWidth(std::string_view(value).substr(0, bytes), size, false, style.font);
    const Mat4 toScreen = text->rectTransform()->localToScreen();
    PointMap map = TextMap(text->rectTransform()->rect(), toScreen);
    if (field.allSelected()) {
        const float width = metrics.lineWidth(value, size, false, style.font);
        out.push_back(ScreenQuad(Rect(lineStart.x, lineStart.y, width, lineHeight), Rect(0, 0, 1, 1), map,
                                 nullptr, kSelection));
        return;
    }
    Vec2 top = map({x, lineStart.y}), bottom = map({x, lineStart.y + lineHeight});
    // The width is mapped as a difference of two points, so the caret scales and turns with its
    // element. The quad below is a unit square: p.y runs from bottom to top, p.x along this
    // vector.
    Vec2 side = map({x + kCaretWidth, lineStart.y}) - top;
    DrawCall caret = ScreenQuad(
        Rect(0, 0, 1, 1), Rect(0, 0, 1, 1),
        [&](Vec2 p) { return bottom + (top - bottom) * p.y + side * p.x; }, nullptr, text->color);
    out.push_back(std::move(caret));
}

} // namespace

void AppendWorldCanvasDrawCalls(const CameraView& view, uint32_t cullingMask, std::vector<DrawCall>& out) {
    const float tanHalfFov = std::tan(view.fieldOfView * 0.5f * std::numbers::pi_v<float> / 180.0f);
    for (Canvas* canvas : Canvas::AllWorldSpace()) {
        if (!(cullingMask & (1u << canvas->sceneObject()->layer()))) continue;
        const Vec3 sortPoint = canvas->transform()->position();
        // Indices rather than pointers mark where this canvas's calls begin, because out may
        // reallocate as it grows.
        size_t first = out.size();
        for (const UiDrawItem& item : UiSystem::CollectDraws({canvas})) {
            // Geometry in the element's own space, placed by the model matrix.
            size_t before = out.size();
            Mat4 model = item.matrix;
            if (item.kind == UiDrawItem::Kind::Quad) {
                if (item.rect.width == 0 || item.rect.height == 0) continue;
                out.push_back(ScreenQuad(
                    item.rect, item.uv, [](Vec2 p) { return p; }, item.texture, item.color));
            } else {
                // Glyphs are laid out in pixels as seen from this camera (so the atlas matches the
                // size on screen) and scaled back to the element's units by the model matrix.
                const Vec3 origin = item.matrix.MultiplyPoint3x4(Vec3::zero);
                const float unit = (item.matrix.MultiplyPoint3x4(Vec3::right) - origin).magnitude();
                const float depth = Vec3::Dot(origin - view.position, view.forward());
                // Pixels covered by one element unit: the view is 2 * depth * tanHalfFov high at
                // that depth. At 60 degrees, depth 10 and 1080 pixels, a unit of 0.01 covers about
                // 0.94. At or before the near plane the value is 1, which avoids dividing by a
                // zero or negative depth.
                float pixels =
                    depth > view.nearClipPlane ? unit * view.pixelHeight / (2 * depth * tanHalfFov) : 1;
                int largest = 1;
                for (const TextLine& line : item.lines)
                    for (const TextRun& run : line.runs)
                        largest =
                            std::max(largest, run.fontSize > 0 ? run.fontSize : GUIStyle::kDefaultFontSize);
                // The upper bound keeps the largest run within the glyph limit: with font size 32
                // the scale stops at 4. The lower bound keeps 1 / pixels finite for distant text.
                pixels = std::clamp(pixels, 1.0f / 64, kLargestWorldGlyph / float(largest));
                PointMap local = TextMap(item.rect, Mat4::identity);
                AppendTextLines(
                    item.lines, [&local, pixels](Vec2 p) { return local(p) * pixels; }, item.color, out);
                // Undoes the scaling of the map above: at 4 pixels per unit, a point at 10 is laid
                // out at 40 and brought back to 10.
                model = item.matrix * Mat4::Scale(Vec3(1 / pixels, 1 / pixels, 1));
            }
            // A text may add several calls or none, so the matrix goes to everything appended
            // since this item began.
            for (size_t i = before; i < out.size(); ++i)
                out[i].model = model;
        }
        for (size_t i = first; i < out.size(); ++i) {
            out[i].depthTest = true;
            out[i].queue = RenderQueue::Transparent;
            out[i].sortPoint = sortPoint;
        }
    }
}

void AppendCanvasDrawCalls(std::vector<DrawCall>& out) {
    for (const UiDrawItem& item : UiSystem::CollectDraws()) {
        const Mat4& toScreen = item.matrix;
        if (item.kind == UiDrawItem::Kind::Quad) {
            if (item.rect.width == 0 || item.rect.height == 0) continue;
            PointMap map = [&toScreen](Vec2 p) { return Vec2(toScreen.MultiplyPoint3x4(Vec3(p, 0))); };
            out.push_back(ScreenQuad(item.rect, item.uv, map, item.texture, item.color));
        } else {
            AppendTextLines(item.lines, TextMap(item.rect, toScreen), item.color, out);
        }
    }
    // The cast gives null both when nothing is selected and when the selected widget is another
    // kind.
    auto* field = dynamic_cast<InputField*>(UiSystem::selected());
    if (field && field->isActiveAndEnabled() && field->isFocused()) AppendCaret(*field, out);
}

} // namespace nb
