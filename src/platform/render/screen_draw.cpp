/*
 * Turns GUI commands and laid-out text into draw calls whose vertices are already in screen
 * pixels. AppendGuiCommands builds a point map for a command from its matrix and the screen
 * height, then hands it to ScreenQuad for textures and backgrounds and to AppendTextLines for
 * text. Both start from the overlay state of ScreenCall and add geometry through PushQuad.
 * UseAtlasTextMetrics lets the GUI measure text through the same set of atlases.
 */
#include "platform/render/screen_draw.h"

#include "platform/render/text_atlas.h"

#include <cmath>
#include <optional>

namespace nb {

void UseAtlasTextMetrics() {
    TextMetrics metrics;
    metrics.lineWidth = [](std::string_view text, int fontSize, bool bold, const std::string& font) {
        TextAtlas* atlas = TextAtlas::Get(fontSize, bold, false, font);
        // The atlas size can differ from the font size because Get clamps it to 4..128, so the
        // result is scaled back: size 200 measures in the 128 atlas and is multiplied by 200/128 =
        // 1.5625.
        return atlas ? atlas->Measure(text).x * float(fontSize) / float(atlas->pixelSize()) : 0.0f;
    };
    metrics.lineHeight = [](int fontSize, const std::string& font) {
        TextAtlas* atlas = TextAtlas::Get(fontSize, false, false, font);
        return atlas ? atlas->lineHeight() * float(fontSize) / float(atlas->pixelSize()) : float(fontSize);
    };
    // Building the default atlas first tests that a font can be opened; without one the GUI keeps
    // the metrics it already had.
    if (TextAtlas::Get(GUIStyle::kDefaultFontSize)) GUI::SetTextMetrics(metrics);
}

namespace {

DrawCall ScreenCall() {
    DrawCall call;
    call.blend = {BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha, false, false, false};
    call.queue = RenderQueue::Overlay;
    // A map that flips y reverses the winding of a quad, so both sides must draw.
    call.twoSided = true;
    call.depthTest = false;
    return call;
}

void PushQuad(DrawCall& call, Vec2 corners[4], Rect uv) {
    const Vec2 uvs[4] = {
        {uv.xMin(), uv.yMin()}, {uv.xMin(), uv.yMax()}, {uv.xMax(), uv.yMax()}, {uv.xMax(), uv.yMin()}};
    uint32_t base = uint32_t(call.vertices.size());
    for (int i = 0; i < 4; ++i) {
        RenderVertex v;
        v.position = Vec3(corners[i], 0);
        v.uv = uvs[i];
        call.vertices.push_back(v);
    }
    // Indices count from the vertices already in the call, so many glyphs can share it: the second
    // quad has base 4 and adds 4, 5, 6, 4, 6, 7.
    call.indices.insert(call.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

} // namespace

// Corners in order lower-left, upper-left, upper-right, lower-right of the source rect (y up).
DrawCall ScreenQuad(Rect rect, Rect uv, const PointMap& map, std::shared_ptr<const Texture2D> texture,
                    Color color) {
    DrawCall call = ScreenCall();
    call.texture = std::move(texture);
    call.color = color;
    Vec2 corners[4] = {map({rect.xMin(), rect.yMin()}), map({rect.xMin(), rect.yMax()}),
                       map({rect.xMax(), rect.yMax()}), map({rect.xMax(), rect.yMin()})};
    PushQuad(call, corners, uv);
    return call;
}

void AppendTextLines(const std::vector<TextLine>& lines, const PointMap& map, Color tint,
                     std::vector<DrawCall>& out) {
    for (const auto& line : lines) {
        for (const auto& run : line.runs) {
            int size = run.fontSize > 0 ? run.fontSize : GUIStyle::kDefaultFontSize;
            // Glyphs come from the atlas nearest to the size the text has on screen, so a scaled
            // canvas or GUI matrix keeps text sharp.
            Vec2 origin = map(run.position);
            // The mapped length of a unit step gives the scale along each axis; subtracting the
            // origin removes the translation.
            float sx = (map(run.position + Vec2(1, 0)) - origin).magnitude();
            float sy = (map(run.position + Vec2(0, 1)) - origin).magnitude();
            // The geometric mean gives one size for uneven scales: 2 across and 0.5 down leave
            // size 16 at 16. A map that collapses to zero falls back to the unscaled size below.
            float onScreen = float(size) * std::sqrt(sx * sy);
            TextAtlas* atlas = TextAtlas::Get(int(std::lround(onScreen > 0 ? onScreen : float(size))),
                                              run.bold, run.italic, run.font);
            if (!atlas || run.text.empty()) continue;
            // Brings atlas pixels back to source units, since map applies the screen scale again.
            // Size 16 under a doubling map uses the 32 atlas with scale 0.5, so glyph pixels land
            // one to one.
            float scale = float(size) / float(atlas->pixelSize());
            TextLayout layout = atlas->Layout(run.text, TextAlign::Left);
            DrawCall call = ScreenCall();
            call.atlas = atlas;
            call.color = run.color * tint;
            for (const auto& q : layout.quads) {
                // Layout y runs down from 0 into negative values; the source space is y down.
                auto at = [&](float x, float y) {
                    return map({run.position.x + x * scale, run.position.y - y * scale});
                };
                Vec2 corners[4] = {
                    at(q.position.xMin(), q.position.yMin()), at(q.position.xMin(), q.position.yMax()),
                    at(q.position.xMax(), q.position.yMax()), at(q.position.xMax(), q.position.yMin())};
                PushQuad(call, corners, q.uv);
            }
            // Text made only of spaces yields no quads and so no call.
            if (!call.vertices.empty()) out.push_back(std::move(call));
        }
    }
}

namespace {
void AppendGuiCommands(const std::vector<GUIDrawCommand>& commands, std::optional<GUILayer> layer,
                       int screenHeight, std::vector<DrawCall>& out) {
    for (const auto& cmd : commands) {
        if (layer && cmd.layer != *layer) continue;
        const Mat4 matrix = cmd.matrix;
        // Applies the command's matrix first and flips y after it: on a screen 1080 high, y 10
        // becomes 1070. The map refers to this iteration's matrix, so it must not be kept beyond
        // the loop body.
        PointMap toScreen = [&matrix, screenHeight](Vec2 p) {
            Vec3 s = matrix.MultiplyPoint3x4(Vec3(p, 0));
            return Vec2(s.x, float(screenHeight) - s.y);
        };
        // GUI rects are y down: the texture's top row belongs at the rect's top (smaller y).
        Rect flippedUv(0, 1, 1, -1);
        if (cmd.kind == GUIDrawCommand::Kind::Texture) {
            if (cmd.texture) out.push_back(ScreenQuad(cmd.rect, flippedUv, toScreen, cmd.texture, cmd.color));
            continue;
        }
        // The background goes in before the text so that the text is drawn over it.
        if (cmd.style.background)
            out.push_back(ScreenQuad(cmd.rect, flippedUv, toScreen, cmd.style.background, cmd.color));
        AppendTextLines(cmd.lines, toScreen, cmd.color, out);
    }
}
} // namespace

void AppendGuiDrawCalls(const std::vector<GUIDrawCommand>& commands, int screenHeight,
                        std::vector<DrawCall>& out) {
    AppendGuiCommands(commands, std::nullopt, screenHeight, out);
}

void AppendGuiDrawCalls(const std::vector<GUIDrawCommand>& commands, GUILayer layer, int screenHeight,
                        std::vector<DrawCall>& out) {
    AppendGuiCommands(commands, layer, screenHeight, out);
}

} // namespace nb
