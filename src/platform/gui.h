// GUI: the immediate-mode drawing pass (name tags, pointers, diagnostics text).
//
// During the GUI callbacks, calls record a draw list; the renderer draws it in order, each
// command on the layer GUI::layer held when it was recorded: GUILayer::Top over everything (the
// default), GUILayer::Scene just over the scene's cameras, under the overlay cameras and the
// canvases (what labels things in the world, such as name tags). Coordinates are screen
// pixels, origin top-left, y down; a Rect here is (x, y) = top-left corner and its size.
//
//   GUI::layer = GUILayer::Scene;               // for what follows in this callback
//   GUI::color = tint;                          // multiplies everything drawn after it
//   Mat4 saved = GUI::matrix;
//   GUI::RotateAroundPivot(angle, pivot);       // degrees, clockwise on screen
//   GUI::DrawTexture(rect, texture);
//   GUI::matrix = saved;
//   Vec2 size = style.CalcSize(GUIContent("text"));
//   GUI::Label(rect, "text", style);
//   GUILayout::Label("text", style);            // stacked from the top-left, full width
//
// The engine calls GUI::BeginPass() before the GUI callbacks of a frame (clearing the list,
// the tint, the matrix, the layer and the layout cursor); the renderer reads GUI::drawList() afterwards.
//
// Text is measured through one replaceable metric (SetTextMetrics) so measurement and drawing
// agree; the built-in one is a fixed-pitch model (advance 0.6 × font size, line 1.2 × size).
// With a style's richText on, <color=…>, <b>, <i> and <size=…> tags are read (and not
// measured); with it off the text is taken literally.
//
// Depends on: values.h, screen.h; Texture2D is the renderer's (only pointed to here).
#pragma once

#include "platform/values.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace nb {

class Texture2D;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct GUIContent {
    std::string text;

    GUIContent() = default;
    GUIContent(std::string text_) : text(std::move(text_)) {}
    GUIContent(const char* text_) : text(text_) {}
};

// One stretch of text drawn in one look.
struct TextRun {
    std::string text;
    Color color;
    int fontSize = 0;
    bool bold = false, italic = false;
    Vec2 position; // top-left, screen pixels (filled by layout)
    Vec2 size;
    std::string font; // the style's font (empty: the default one)
};

// A laid-out line: its runs, left to right.
struct TextLine {
    std::vector<TextRun> runs;
    Vec2 position; // top-left
    Vec2 size;
};

struct GUIStyle {
    static constexpr int kDefaultFontSize = 14;

    int fontSize = 0; // 0: kDefaultFontSize
    std::string font; // font file or name (render/text_atlas.h); empty: the default font
    Vec2 contentOffset;
    Color textColor = Color::white;
    std::shared_ptr<Texture2D> background;
    bool wordWrap = false;
    bool richText = true;
    TextAnchor alignment = TextAnchor::UpperLeft;

    int effectiveFontSize() const { return fontSize > 0 ? fontSize : kDefaultFontSize; }

    // Size of the text on one line per '\n' (no wrapping).
    Vec2 CalcSize(const GUIContent& content) const;
    // Height when drawn `width` wide (wrapped when wordWrap is on).
    float CalcHeight(const GUIContent& content, float width) const;
    // The lines and runs of `text` placed in `rect` by alignment and content offset.
    std::vector<TextLine> Layout(Rect rect, std::string_view text) const;
};

// Splits text into runs by its rich-text tags. Unknown tags are kept as text; a colour value
// that cannot be read leaves the colour as it was.
std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor, int baseFontSize);

enum class GUILayer { Top, Scene };

struct GUIDrawCommand {
    enum class Kind { Texture, Label };
    Kind kind = Kind::Texture;
    GUILayer layer = GUILayer::Top;     // GUI::layer when recorded
    Rect rect;                          // before the matrix
    Mat4 matrix;                        // GUI::matrix when recorded (maps the rect's pixels to the screen's)
    Color color;                        // GUI::color when recorded
    std::shared_ptr<Texture2D> texture; // the texture, or a label's background (may be null)
    std::string text;                   // labels
    GUIStyle style;                     // labels
    std::vector<TextLine> lines;        // labels: the text laid out in rect
};

struct TextMetrics {
    // Width of one line of plain text; height of one line (font: as GUIStyle::font).
    std::function<float(std::string_view text, int fontSize, bool bold, const std::string& font)> lineWidth;
    std::function<float(int fontSize, const std::string& font)> lineHeight;
};

class GUI {
  public:
    static inline Color color = Color::white;
    static inline Mat4 matrix = Mat4::identity;
    static inline GUILayer layer = GUILayer::Top;

    static void DrawTexture(Rect rect, std::shared_ptr<Texture2D> texture);
    static void Label(Rect rect, std::string_view text, const GUIStyle& style);
    static void Label(Rect rect, std::string_view text) { Label(rect, text, GUIStyle{}); }
    // matrix = T(pivot) · R(angle) · T(−pivot) · matrix.
    static void RotateAroundPivot(float angle, Vec2 pivot);

    static void BeginPass();
    static const std::vector<GUIDrawCommand>& drawList() { return drawList_; }

    static void SetTextMetrics(TextMetrics metrics); // empty functions restore the built-in one
    static const TextMetrics& textMetrics();

  private:
    friend class GUILayout;
    static inline std::vector<GUIDrawCommand> drawList_;
    static inline float layoutY_ = 0;
};

class GUILayout {
  public:
    // Below the previous layout label, as wide as the screen.
    static void Label(std::string_view text, const GUIStyle& style);
};

} // namespace nb
