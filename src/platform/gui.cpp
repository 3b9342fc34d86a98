/*
 * Turns GUI calls into a list of draw commands with their text already measured and placed, so
 * whoever reads the list needs no layout of its own. Label text goes through GUIStyle::Layout,
 * which parses tags into runs, splits them at newlines, wraps if asked, then measures and aligns
 * the lines. The size queries run the same layout and sum its lines, so they agree with what is
 * drawn. Measuring goes through one process-wide metric, and the tint, matrix, layer and layout
 * cursor are static state that BeginPass resets; commands copy the first three when recorded, so
 * later changes don't affect them.
 */
#include "platform/gui.h"

#include "platform/screen.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace nb {

// ------------------------------------------------------------------------------ text metrics

namespace {

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx): a two-byte "é" counts as 1.
size_t CodePoints(std::string_view text) {
    size_t n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Bold and font are ignored here. Ten characters at size 14 measure 10 * 14 * 0.6 = 84 wide and
// 16.8 high.
TextMetrics BuiltInMetrics() {
    return {[](std::string_view text, int fontSize, bool, const std::string&) {
                return float(CodePoints(text)) * fontSize * 0.6f;
            },
            [](int fontSize, const std::string&) { return fontSize * 1.2f; }};
}

// Built on first use, so it is ready even when called during static initialisation. The reference
// is mutable because SetTextMetrics replaces the functions through it.
TextMetrics& Metrics() {
    static TextMetrics metrics = BuiltInMetrics();
    return metrics;
}

// ---------------------------------------------------------------------------------- rich text

struct NamedColor {
    const char* name;
    Color color;
};

// Names must be lower case: ReadColor lowers only the text it compares with them.
constexpr NamedColor kNamedColors[] = {
    {"aqua", {0, 1, 1}},
    {"black", {0, 0, 0}},
    {"blue", {0, 0, 1}},
    {"brown", {0.65f, 0.16f, 0.16f}},
    {"cyan", {0, 1, 1}},
    {"darkblue", {0, 0, 0.63f}},
    {"fuchsia", {1, 0, 1}},
    {"green", {0, 0.5f, 0}},
    {"grey", {0.5f, 0.5f, 0.5f}},
    {"gray", {0.5f, 0.5f, 0.5f}},
    {"lightblue", {0.68f, 0.85f, 0.9f}},
    {"lime", {0, 1, 0}},
    {"magenta", {1, 0, 1}},
    {"maroon", {0.5f, 0, 0}},
    {"navy", {0, 0, 0.5f}},
    {"olive", {0.5f, 0.5f, 0}},
    {"orange", {1, 0.65f, 0}},
    {"purple", {0.5f, 0, 0.5f}},
    {"red", {1, 0, 0}},
    {"silver", {0.75f, 0.75f, 0.75f}},
    {"teal", {0, 0.5f, 0.5f}},
    {"white", {1, 1, 1}},
    {"yellow", {1, 1, 0}},
};

// Returns -1 for a character that is not a hex digit. The cast matters because tolower is
// undefined for negative char values.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = char(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Accepts #RRGGBB, #RRGGBBAA or a colour name in any case, optionally in matching quotes. On
// false, `out` is untouched, which the caller relies on to keep the current colour.
bool ReadColor(std::string_view value, Color& out) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (!value.empty() && value[0] == '#') {
        std::string_view hex = value.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return false;
        // Alpha starts at 1 for the six-digit form: #FF8000 gives 1, 128/255 (about 0.5), 0, 1.
        float channels[4] = {0, 0, 0, 1};
        for (size_t i = 0; i < hex.size(); i += 2) {
            int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
            if (hi < 0 || lo < 0) return false;
            channels[i / 2] = float(hi * 16 + lo) / 255.0f;
        }
        out = {channels[0], channels[1], channels[2], channels[3]};
        return true;
    }
    for (const NamedColor& named : kNamedColors) {
        // Equal lengths are needed first: std::equal reads as many characters from the name as
        // `value` has.
        if (value.size() != std::string_view(named.name).size()) continue;
        bool same = std::equal(value.begin(), value.end(), named.name, [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == b;
        });
        if (same) {
            out = named.color;
            return true;
        }
    }
    return false;
}

} // namespace

// Colour and size are stacks whose bottom entry is the base look; bold and italic are nesting
// depths, so an inner </b> doesn't end an outer <b>.
std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor, int baseFontSize) {
    std::vector<TextRun> runs;
    std::vector<Color> colors{baseColor};
    std::vector<int> sizes{baseFontSize};
    int bold = 0, italic = 0;
    std::string pending;

    auto flush = [&] {
        // Neighbouring tags produce no empty runs, and empty text gives no runs at all.
        if (pending.empty()) return;
        runs.push_back({pending, colors.back(), sizes.back(), bold > 0, italic > 0, {}, {}, {}});
        pending.clear();
    };
    // The length test comes first so that the index of '=' is inside the tag.
    auto opens = [](std::string_view tag, std::string_view name) {
        return tag.size() > name.size() && tag.substr(0, name.size()) == name && tag[name.size()] == '=';
    };
    auto known = [&](std::string_view tag) {
        return tag == "b" || tag == "i" || tag == "/b" || tag == "/i" || tag == "/color" || tag == "/size" ||
               opens(tag, "color") || opens(tag, "size");
    };
    auto apply = [&](std::string_view tag) {
        if (tag == "b")
            ++bold;
        else if (tag == "i")
            ++italic;
        else if (tag == "/b")
            bold = std::max(0, bold - 1);
        else if (tag == "/i")
            italic = std::max(0, italic - 1);
        else if (tag == "/color") {
            // The base entry stays, so a stray closing tag is ignored and back() remains valid.
            if (colors.size() > 1) colors.pop_back();
        } else if (tag == "/size") {
            if (sizes.size() > 1) sizes.pop_back();
        } else if (opens(tag, "color")) {
            // An unreadable colour still pushes a copy of the current one, so its closing tag pops
            // that copy and not an outer colour.
            Color c = colors.back();
            ReadColor(tag.substr(6), c);
            colors.push_back(c);
        } else {
            // atoi gives 0 for text that is no number; such sizes, like negative ones, repeat the
            // current size to keep the stack balanced.
            int size = std::atoi(std::string(tag.substr(5)).c_str());
            sizes.push_back(size > 0 ? size : sizes.back());
        }
    };

    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                if (known(tag)) {
                    // Text gathered so far must be emitted before the tag changes the look.
                    flush();
                    apply(tag);
                    i = close + 1;
                    continue;
                }
            }
        }
        // For an unknown tag only its '<' is consumed here, and scanning resumes right after it.
        // In "<a<b>" the first '<' and the 'a' stay text, and <b> is still recognised.
        pending += text[i++];
    }
    flush();
    return runs;
}

// -------------------------------------------------------------------------------------- layout

namespace {

// Splits runs at newlines, keeping empty lines.
std::vector<std::vector<TextRun>> SplitLines(const std::vector<TextRun>& runs) {
    // Starts with one line, so the result is never empty: "a\n\nb" gives three lines, the middle
    // one without runs.
    std::vector<std::vector<TextRun>> lines(1);
    for (const TextRun& run : runs) {
        size_t start = 0;
        while (true) {
            size_t nl = run.text.find('\n', start);
            TextRun part = run;
            part.text = run.text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
            if (!part.text.empty()) lines.back().push_back(part);
            if (nl == std::string::npos) break;
            lines.emplace_back();
            start = nl + 1;
        }
    }
    return lines;
}

float RunWidth(const TextRun& run) { return Metrics().lineWidth(run.text, run.fontSize, run.bold, run.font); }

// Greedy word wrap: words keep their trailing blanks; a word wider than the line stands alone.
std::vector<std::vector<TextRun>> Wrap(const std::vector<TextRun>& line, float width) {
    // A line without runs comes back as one empty line, so blank lines survive wrapping.
    std::vector<std::vector<TextRun>> out(1);
    float x = 0;
    for (const TextRun& run : line) {
        size_t start = 0;
        while (start < run.text.size()) {
            // A word extends over the blanks after it: in "ab  cd" the first word is "ab  ",
            // ending at index 4.
            size_t end = run.text.find(' ', start);
            end = end == std::string::npos ? run.text.size() : run.text.find_first_not_of(' ', end);
            if (end == std::string::npos) end = run.text.size();
            TextRun word = run;
            word.text = run.text.substr(start, end - start);
            size_t lastChar = word.text.find_last_not_of(' ');
            TextRun visible = word;
            visible.text = lastChar == std::string::npos ? "" : word.text.substr(0, lastChar + 1);
            float w = RunWidth(visible);
            // Only the visible part must fit, so trailing blanks never force a break. With 6
            // pixels per character and width 40, "abc " moves x to 24 and "def" needs 18 more: 42
            // > 40, so it wraps. x > 0 also guarantees that the current line has a run to trim.
            if (x > 0 && x + w > width) {
                // The blank at a break belongs to neither line.
                std::string& last = out.back().back().text;
                // If the run is only blanks, npos + 1 wraps to 0 and the whole text is erased.
                last.erase(last.find_last_not_of(' ') + 1);
                out.emplace_back();
                x = 0;
            }
            std::vector<TextRun>& current = out.back();
            // Words of one look are joined again into a single run. Font is not compared because
            // Layout gives every run the same one.
            if (!current.empty() && current.back().color == word.color &&
                current.back().fontSize == word.fontSize && current.back().bold == word.bold &&
                current.back().italic == word.italic)
                current.back().text += word.text;
            else
                current.push_back(word);
            x += RunWidth(word);
            start = end;
        }
    }
    return out;
}

} // namespace

std::vector<TextLine> GUIStyle::Layout(Rect rect, std::string_view text) const {
    const int size = effectiveFontSize();
    std::vector<TextRun> runs =
        richText ? ParseRichText(text, textColor, size)
                 : std::vector<TextRun>{{std::string(text), textColor, size, false, false, {}, {}, {}}};
    for (TextRun& run : runs)
        run.font = font;
    std::vector<std::vector<TextRun>> split = SplitLines(runs);
    // Without a positive width there is nothing to wrap against, so lines stay whole.
    if (wordWrap && rect.width > 0) {
        std::vector<std::vector<TextRun>> wrapped;
        for (const auto& line : split)
            for (auto& piece : Wrap(line, rect.width))
                wrapped.push_back(std::move(piece));
        split = std::move(wrapped);
    }

    std::vector<TextLine> lines;
    float blockHeight = 0;
    for (auto& lineRuns : split) {
        TextLine line;
        // Starting from the style's own height gives an empty line its space and keeps lines of
        // smaller text from shrinking; a larger run raises it below.
        line.size.y = Metrics().lineHeight(size, font);
        for (TextRun& run : lineRuns) {
            run.size = {RunWidth(run), Metrics().lineHeight(run.fontSize, run.font)};
            line.size.x += run.size.x;
            line.size.y = std::max(line.size.y, run.size.y);
        }
        line.runs = std::move(lineRuns);
        blockHeight += line.size.y;
        lines.push_back(std::move(line));
    }

    // Depends on TextAnchor listing its values row by row, three to a row: LowerCenter is 7, so
    // column 1 and row 2.
    const int anchor = static_cast<int>(alignment);
    const int column = anchor % 3, row = anchor / 3; // 0 left/upper, 1 centre/middle, 2 right/lower
    // Row 0, 1 or 2 takes none, half or all of the spare height: a 40-high block in a 100-high
    // rect starts 0, 30 or 60 down. Text larger than the rect makes the spare space negative and
    // overflows it.
    float y = rect.y + contentOffset.y + (rect.height - blockHeight) * 0.5f * float(row);
    for (TextLine& line : lines) {
        float x = rect.x + contentOffset.x + (rect.width - line.size.x) * 0.5f * float(column);
        line.position = {x, y};
        for (TextRun& run : line.runs) {
            // Runs share the line's top edge, whatever their heights.
            run.position = {x, y};
            x += run.size.x;
        }
        y += line.size.y;
    }
    return lines;
}

// Measures a copy with wrapping off, so the widest line gives the width and the line heights add
// up. The empty rect affects only positions, which are not used.
Vec2 GUIStyle::CalcSize(const GUIContent& content) const {
    GUIStyle oneLine = *this;
    oneLine.wordWrap = false;
    Vec2 size;
    for (const TextLine& line : oneLine.Layout({}, content.text)) {
        size.x = std::max(size.x, line.size.x);
        size.y += line.size.y;
    }
    return size;
}

float GUIStyle::CalcHeight(const GUIContent& content, float width) const {
    float height = 0;
    for (const TextLine& line : Layout({0, 0, width, 0}, content.text))
        height += line.size.y;
    return height;
}

// ----------------------------------------------------------------------------------------- GUI

void GUI::DrawTexture(Rect rect, std::shared_ptr<Texture2D> texture) {
    // A null texture records no command.
    if (!texture) return;
    GUIDrawCommand cmd;
    cmd.kind = GUIDrawCommand::Kind::Texture;
    cmd.layer = layer;
    cmd.rect = rect;
    cmd.matrix = matrix;
    cmd.color = color;
    cmd.texture = std::move(texture);
    drawList_.push_back(std::move(cmd));
}

// Layout happens now, with the metrics in force at this call, and in the rect's own pixels; the
// matrix is stored beside it, not applied. The background goes in the same command, even when the
// text is empty.
void GUI::Label(Rect rect, std::string_view text, const GUIStyle& style) {
    GUIDrawCommand cmd;
    cmd.kind = GUIDrawCommand::Kind::Label;
    cmd.layer = layer;
    cmd.rect = rect;
    cmd.matrix = matrix;
    cmd.color = color;
    cmd.texture = style.background;
    cmd.text = std::string(text);
    cmd.style = style;
    cmd.lines = style.Layout(rect, text);
    drawList_.push_back(std::move(cmd));
}

// The new rotation multiplies from the left, so it acts after the existing matrix and the pivot is
// in screen pixels, not in already transformed ones. Repeated calls accumulate until the caller
// restores the matrix.
void GUI::RotateAroundPivot(float angle, Vec2 pivot) {
    matrix = Mat4::Translate(Vec3(pivot)) * Mat4::Rotate(Quat::AngleAxis(angle, Vec3::forward)) *
             Mat4::Translate(Vec3(-pivot)) * matrix;
}

void GUI::BeginPass() {
    drawList_.clear();
    color = Color::white;
    matrix = Mat4::identity;
    layer = GUILayer::Top;
    layoutY_ = 0;
}

void GUI::SetTextMetrics(TextMetrics metrics) {
    // Each function falls back separately, so a caller may replace just one. Labels already
    // recorded keep their old layout.
    TextMetrics builtIn = BuiltInMetrics();
    Metrics().lineWidth = metrics.lineWidth ? std::move(metrics.lineWidth) : builtIn.lineWidth;
    Metrics().lineHeight = metrics.lineHeight ? std::move(metrics.lineHeight) : builtIn.lineHeight;
}

const TextMetrics& GUI::textMetrics() { return Metrics(); }

void GUILayout::Label(std::string_view text, const GUIStyle& style) {
    float width = float(Screen::width);
    GUIContent content{std::string(text)};
    // The height must be known before drawing, both for the rect and to move the cursor. Two
    // one-line labels at size 14 with the built-in metric land at y = 0 and y = 16.8.
    float height = style.wordWrap ? style.CalcHeight(content, width) : style.CalcSize(content).y;
    GUI::Label({0, GUI::layoutY_, width, height}, text, style);
    GUI::layoutY_ += height;
}

} // namespace nb
