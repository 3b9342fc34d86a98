/*
 * Turns what the screen shows into a flat list of entries and keeps a JSON file of them up to
 * date. TakeUiTree fills one vector, first from the 3D world (equations, answer slots, number
 * blocks), then from a walk down each canvas; both convert pixel rectangles to window points and
 * decide by a hit test at the centre whether an entry can be pressed. WidgetsJson prints the list
 * without the frame number, so that the writer can compare two snapshots. The writer runs from a
 * hook at the end of the frame, checks at intervals, and replaces the file only when the text
 * changed or a heartbeat is due.
 */
#include "app/ui_tree.h"

#include "challenge/answer.h"
#include "challenge/chose_controller.h"
#include "challenge/hint_glow.h"
#include "challenge/number.h"
#include "core/game_controller.h"
#include "platform/camera.h"
#include "platform/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/text_mesh.h"
#include "platform/scene_object.h"
#include "platform/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_tree_role.h"
#include "platform/utf8.h"
#include "presentation/equation_panel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <set>
#include <system_error>
#include <unistd.h>

namespace nb {

namespace {

// The switch has no default, so a compiler can warn when a state is added without a name here; a
// value outside the enum falls through to "Unknown".
const char* StateName(GameState state) {
    switch (state) {
    case GameState::Starting:
        return "Starting";
    case GameState::Playing:
        return "Playing";
    case GameState::Pause:
        return "Pause";
    case GameState::LevelCompleted:
        return "LevelCompleted";
    case GameState::GameOver:
        return "GameOver";
    case GameState::Settings:
        return "Settings";
    case GameState::Shifting:
        return "Shifting";
    }
    return "Unknown";
}

// ------------------------------------------------------------------------------- geometry
// Screen rectangles (pixels, y up) to the window's points, y down.
Rect ToPoints(Rect pixels) {
    // Pixels per point on each axis. With 2560x1440 pixels for 1280x720 points both are 2, and a
    // pixel rectangle at (200, 100) of 400x80 becomes x 100, y (1440 - 180) / 2 = 630, 200x40. The
    // flip starts from yMax because the top edge is the origin of a y-down rectangle.
    const float sx = float(Screen::width) / float(Screen::pointsWidth);
    const float sy = float(Screen::height) / float(Screen::pointsHeight);
    return {pixels.x / sx, (float(Screen::height) - pixels.yMax()) / sy, pixels.width / sx, pixels.height / sy};
}

// The bounding box of points, as a rectangle.
struct Bounds {
    // Starts inside out, minimum above maximum, so that the first point added sets all four sides.
    // The initialisers of yMin and yMax read the member declared just before them, so the order of
    // declaration matters.
    float xMin = std::numeric_limits<float>::max(), yMin = xMin;
    float xMax = std::numeric_limits<float>::lowest(), yMax = xMax;
    void Add(Vec2 p) {
        xMin = std::min(xMin, p.x);
        yMin = std::min(yMin, p.y);
        xMax = std::max(xMax, p.x);
        yMax = std::max(yMax, p.y);
    }
    void Add(Rect r) {
        Add(r.min());
        Add(r.max());
    }
    // Only a box that never got a point still has its minimum above its maximum; a single point
    // gives a box of zero size, which is not empty.
    bool empty() const { return xMin > xMax; }
    Rect rect() const { return empty() ? Rect{} : Rect::MinMaxRect(xMin, yMin, xMax, yMax); }
};

bool InsideScreen(Vec2 p) {
    return p.x >= 0 && p.y >= 0 && p.x < float(Screen::width) && p.y < float(Screen::height);
}

// A 3D text's block on screen, if it is in front of the camera.
std::optional<Rect> OnScreen(const Camera& camera, const TextMesh& mesh) {
    const Vec2 size = mesh.localSize();
    // The anchor counts row by row through a 3x3 grid, the column being the remainder and the row
    // the quotient. Anchor 5 gives fx = 1 and fy = 0.5, so the block reaches from -size.x to 0
    // across and is centred on the origin in height.
    const int anchor = int(mesh.anchor);
    const float fx = float(anchor % 3) * 0.5f, fy = float(anchor / 3) * 0.5f;
    const float left = -fx * size.x, top = fy * size.y;
    Bounds b;
    for (Vec2 corner : {Vec2(left, top), Vec2(left + size.x, top), Vec2(left, top - size.y),
                        Vec2(left + size.x, top - size.y)}) {
        const Vec3 s = camera.WorldToScreenPoint(mesh.transform()->TransformPoint({corner.x, corner.y, 0}));
        // A corner at or behind the camera has no meaningful screen position, so a single one is
        // enough to drop the whole text.
        if (s.z <= 0) return std::nullopt;
        b.Add(Vec2(s.x, s.y));
    }
    return b.rect();
}

// ------------------------------------------------------------------------------- texts
// What a UI text shows (rich-text tags gone), its line count, and its inked rectangle on
// screen (its own rectangle when it shows nothing).
struct Shown {
    std::string text;
    int lines = 0;
    Rect screen;
};
// Joins the runs of each laid-out line, and the lines by blanks, while growing a box around their
// corners on screen.
Shown ShownText(const Text& text) {
    Shown shown;
    const RectTransform* rt = text.rectTransform();
    const Rect local = rt->rect();
    const Mat4 toScreen = rt->localToScreen();
    Bounds ink;
    for (const TextLine& line : text.Layout()) {
        std::string joined;
        for (const TextRun& run : line.runs)
            joined += run.text;
        // A line without characters adds neither a blank to the text nor one to the line count,
        // and does not stretch the inked box.
        if (joined.empty()) continue;
        if (!shown.text.empty()) shown.text += ' ';
        shown.text += joined;
        ++shown.lines;
        // Line positions are measured down from the top of the text's rectangle, while local y
        // points up, hence the subtraction from yMax.
        const float left = local.x + line.position.x, top = local.yMax() - line.position.y;
        for (Vec2 corner : {Vec2(left, top), Vec2(left + line.size.x, top - line.size.y)}) {
            const Vec3 s = toScreen.MultiplyPoint3x4({corner.x, corner.y, 0});
            ink.Add(Vec2(s.x, s.y));
        }
    }
    shown.screen = ink.empty() ? rt->screenRect() : ink.rect();
    return shown;
}

// The visible texts under `go`, in hierarchy order, joined by blanks.
std::string TextsUnder(const SceneObject& go) {
    std::string all;
    for (Text* text : go.GetComponentsInChildren<Text>()) {
        if (!text->isActiveAndEnabled()) continue;
        const std::string shown = ShownText(*text).text;
        if (shown.empty()) continue;
        if (!all.empty()) all += ' ';
        all += shown;
    }
    return all;
}

// Climbs from the transform itself to the root, so a selectable on the same object counts too. A
// null `except` excludes nothing.
bool InsideSelectable(const Transform& t, const Selectable* except) {
    for (const Transform* at = &t; at; at = at->parent())
        for (const Selectable* s : at->sceneObject()->GetComponents<Selectable>())
            if (s != except) return true;
    return false;
}

// The caption a control stands beside: among the texts under its parent that are no widget's
// part, the nearest one on its left whose height spans the control's middle (a settings row's
// label, the menu's "YOUR NAME"); empty when there is none.
std::string LabelBeside(const Selectable& widget) {
    const Transform* parent = widget.transform()->parent();
    if (!parent) return {};
    const Rect own = widget.rectTransform()->screenRect();
    const float middle = own.center().y;
    std::string best;
    float bestGap = std::numeric_limits<float>::max();
    for (Text* text : parent->sceneObject()->GetComponentsInChildren<Text>()) {
        // Texts inside the widget are its own content, and texts inside another selectable belong
        // to that one; neither can be a caption.
        if (!text->isActiveAndEnabled() || text->transform()->IsChildOf(widget.transform()) ||
            InsideSelectable(*text->transform(), nullptr))
            continue;
        const Shown shown = ShownText(*text);
        const Rect box = text->rectTransform()->screenRect();
        if (shown.text.empty() || middle < box.yMin() || middle > box.yMax()) continue;
        // The gap runs from the end of the ink, not of the text's rectangle, to the control's left
        // edge. With the control at 300, captions ending at 120 and 280 leave 180 and 20, and the
        // second wins. The gap may be negative as long as the caption's centre lies left of the
        // control; of two equal gaps the first found stays.
        const float gap = own.xMin() - shown.screen.xMax();
        if (shown.screen.center().x >= own.xMin() || gap >= bestGap) continue;
        bestGap = gap;
        best = shown.text;
    }
    return best;
}

// ------------------------------------------------------------------------------- the canvases
bool Reaches(const Selectable& widget, Rect screen) {
    // Only the centre is probed: a widget whose centre is off screen or under another widget
    // counts as out of reach, even if an edge of it shows.
    const Vec2 centre = screen.center();
    return widget.IsInteractable() && InsideScreen(centre) && UiSystem::WidgetAt(centre) == &widget;
}

bool Catches(const Graphic& graphic, Rect screen) {
    const Vec2 centre = screen.center();
    return graphic.raycastTarget && InsideScreen(centre) && UiSystem::GraphicAt(centre) == &graphic;
}

// Walks a canvas depth first and appends at most one entry per object, so entries follow the
// hierarchy's order. The open drop-down lists are gathered once on construction, so a walk serves
// a single snapshot.
class CanvasWalk {
  public:
    explicit CanvasWalk(std::vector<UiTreeEntry>& out) : out_(out) {
        for (Dropdown* dropdown : FindObjectsOfType<Dropdown>())
            if (SceneObject* list = dropdown->listObject()) lists_.insert(list->transform());
    }

    // `part`: under a widget, whose texts and images are its own.
    void Visit(const Transform& t, bool part, bool option) {
        const SceneObject& go = *t.sceneObject();
        // An inactive object hides its whole subtree, so the walk does not go below it.
        if (!go.activeSelf()) return;
        // Once inside an open list the flag stays set for everything beneath it.
        option = option || lists_.count(&t) > 0;
        const Selectable* widget = nullptr;
        for (Selectable* s : go.GetComponents<Selectable>())
            if (s->isActiveAndEnabled()) widget = s;
        // An explicit role wins over the widget, and the widget over plain text or image. A role
        // on an object without a widget does not make its children parts, so their texts and
        // images still get entries of their own.
        if (const UiTreeRole* role = go.GetComponent<UiTreeRole>())
            AddRole(go, *role, widget);
        else if (widget)
            AddWidget(*widget, option);
        else if (!part)
            AddGraphic(go);
        for (const Transform* child : t.children())
            Visit(*child, part || widget, option);
    }

  private:
    UiTreeEntry& Add(const SceneObject& go, const char* kind, Rect screen) {
        // The reference points into the vector and is good only until the next entry is appended;
        // callers finish filling it before that.
        UiTreeEntry& e = out_.emplace_back();
        e.name = go.name;
        e.kind = kind;
        e.rect = ToPoints(screen);
        return e;
    }

    void AddRole(const SceneObject& go, const UiTreeRole& role, const Selectable* widget) {
        const RectTransform* rt = go.GetComponent<RectTransform>();
        if (!rt) return;
        const Rect screen = rt->screenRect();
        UiTreeEntry& e = Add(go, role.kind.c_str(), screen);
        e.text = role.text.empty() ? TextsUnder(go) : role.text;
        // A negative digit means the role has none, and the field is then left out of the JSON.
        if (role.digit >= 0) e.digit = role.digit;
        // With a selectable the hit test must find that widget; otherwise the object's own enabled
        // graphic must be the one hit. With neither, the entry keeps its default.
        if (widget) {
            e.interactable = Reaches(*widget, screen);
        } else if (const Graphic* g = go.GetComponent<Graphic>(); g && g->isActiveAndEnabled()) {
            e.interactable = Catches(*g, screen);
        }
    }

    // The dynamic type picks the kind and where the text comes from: buttons are described by the
    // texts inside them, the controls holding a value by the caption beside them. A selectable of
    // no listed type is treated as a button.
    void AddWidget(const Selectable& widget, bool option) {
        const SceneObject& go = *widget.sceneObject();
        const Rect screen = widget.rectTransform()->screenRect();
        UiTreeEntry* e = nullptr;
        if (dynamic_cast<const Button*>(&widget)) {
            e = &Add(go, option ? "option" : "button", screen);
            e->text = TextsUnder(go);
        } else if (const auto* toggle = dynamic_cast<const Toggle*>(&widget)) {
            e = &Add(go, "toggle", screen);
            e->text = LabelBeside(widget);
            e->on = toggle->isOn();
        } else if (const auto* dropdown = dynamic_cast<const Dropdown*>(&widget)) {
            e = &Add(go, "dropdown", screen);
            e->text = LabelBeside(widget);
            const Text* caption = dropdown->captionText.get();
            // The value is set even without a caption text, so a drop-down always prints a
            // "value", if need be an empty one.
            e->value = caption ? ShownText(*caption).text : std::string();
        } else if (const auto* field = dynamic_cast<const InputField*>(&widget)) {
            e = &Add(go, "field", screen);
            e->text = LabelBeside(widget);
            e->value = field->text();
        } else if (const auto* slider = dynamic_cast<const Slider*>(&widget)) {
            e = &Add(go, "slider", screen);
            e->text = LabelBeside(widget);
            e->number = slider->value();
        } else {
            e = &Add(go, option ? "option" : "button", screen);
            e->text = TextsUnder(go);
        }
        e->interactable = Reaches(widget, screen);
    }

    void AddGraphic(const SceneObject& go) {
        if (const Text* text = go.GetComponent<Text>(); text && text->isActiveAndEnabled()) {
            const Shown shown = ShownText(*text);
            // A text that shows nothing gets no entry at all.
            if (shown.text.empty()) return;
            UiTreeEntry& e = Add(go, "text", shown.screen);
            e.text = shown.text;
            e.lines = shown.lines;
            // The entry's rectangle is the ink, but the hit test uses the centre of the full
            // rectangle.
            e.interactable = Catches(*text, text->rectTransform()->screenRect());
        } else if (const Image* image = go.GetComponent<Image>(); image && image->isActiveAndEnabled()) {
            const Rect screen = image->rectTransform()->screenRect();
            Add(go, "panel", screen).interactable = Catches(*image, screen);
        }
    }

    std::vector<UiTreeEntry>& out_;
    std::set<const Transform*> lists_; // open drop-downs' lists: their buttons are options
};

// ------------------------------------------------------------------------------- the world
void AddWorld(std::vector<UiTreeEntry>& out) {
    // The controller's own camera is preferred, since presses in the world are judged through the
    // controller; the main camera is the fallback. Without a camera nothing can be projected, and
    // no world entries are made.
    const ChoseController* hand = FindObjectOfType<ChoseController>();
    const Camera* camera = hand && hand->mainCamera ? hand->mainCamera.get() : Camera::main();
    if (!camera) return;
    const bool playing = GameController::State == GameState::Playing;
    const Answer* live = hand ? hand->LiveAnswer() : nullptr;
    const EquationPanel* panel = FindObjectOfType<EquationPanel>();

    for (Answer* slot : FindObjectsOfType<Answer>()) {
        const Transform* root = slot->transform()->parent();
        const Transform* box = slot->transform()->Find("Answer");
        const BoxCollider* collider = box ? box->sceneObject()->GetComponent<BoxCollider>() : nullptr;
        // A slot without its box or collider, or with the box behind the camera, yields neither an
        // equation nor a slot entry.
        if (!collider || camera->WorldToScreenPoint(box->position()).z <= 0) continue;
        const Rect slotRect = ChoseController::OnScreen(*camera, *collider);
        Bounds whole;
        whole.Add(slotRect);
        // The equation the screen's panel shows stands on that panel.
        if (panel && panel->showing() && panel->shown() == slot) whole.Add(panel->layout().panel);
        // The equation's rectangle grows by every visible text under the slot's parent, except the
        // digits on number blocks, which have entries of their own.
        if (root)
            for (TextMesh* mesh : root->sceneObject()->GetComponentsInChildren<TextMesh>())
                if (mesh->isActiveAndEnabled() && !mesh->GetComponentInParent<Number>() && !mesh->text.empty())
                    if (std::optional<Rect> r = OnScreen(*camera, *mesh)) whole.Add(*r);
        UiTreeEntry& equation = out.emplace_back();
        equation.name = root ? root->sceneObject()->name : slot->sceneObject()->name;
        equation.kind = "equation";
        equation.text = slot->printed;
        equation.rect = ToPoints(whole.rect());

        // Appending may move the vector's storage and leave `equation` dangling, so that entry is
        // complete before this line.
        UiTreeEntry& e = out.emplace_back();
        e.name = box->sceneObject()->name;
        e.kind = "slot";
        e.text = slot == live ? "?" : "";
        e.rect = ToPoints(slotRect);
        // A slot can take a drop only while playing, when it is the live one, its centre is on
        // screen and no UI graphic covers it.
        e.interactable = playing && slot == live && InsideScreen(slotRect.center()) &&
                         !UiSystem::GraphicAt(slotRect.center());
    }

    for (Number* block : FindObjectsOfType<Number>()) {
        const BoxCollider* collider = block->GetComponent<BoxCollider>();
        if (!collider || camera->WorldToScreenPoint(block->transform()->position()).z <= 0) continue;
        const Rect screen = ChoseController::OnScreen(*camera, *collider);
        UiTreeEntry& e = out.emplace_back();
        e.name = block->sceneObject()->name;
        e.kind = "block";
        e.text = std::to_string(block->number);
        e.digit = block->number;
        e.rect = ToPoints(screen);
        const Rigidbody* body = block->GetComponent<Rigidbody>();
        // Testing `body` first matters: with nothing held, a block without a rigidbody would
        // otherwise match null against null.
        e.held = hand && body && hand->selectedObject.get() == body;
        const HintGlow* glow = block->GetComponent<HintGlow>();
        e.hinted = glow && glow->glowing();
        // Asks the same picking that a press uses, so a block hidden behind another at its centre
        // is not interactable.
        e.interactable = playing && hand && body && InsideScreen(screen.center()) &&
                         hand->BodyAt(screen.center()) == body;
    }
}

// ------------------------------------------------------------------------------- JSON
void AppendNumber(std::string& out, float v) {
    // JSON has no notation for infinity or NaN, so these become 0.
    if (!std::isfinite(v)) v = 0;
    char buffer[32];
    // Rounds to hundredths, then prints at most six significant digits without trailing zeros:
    // 1280.456 gives 1280.46 and 12.0 gives 12. Rounding also keeps tiny movements from making two
    // snapshots differ.
    std::snprintf(buffer, sizeof buffer, "%.6g", double(std::round(v * 100) / 100));
    out += buffer;
}

void AppendString(std::string& out, std::string_view text) {
    out += '"';
    out += JsonEscaped(text);
    out += '"';
}

// Returns the members of the object without the outer braces or the frame number, which changes
// each frame and would defeat the comparison in EndOfFrame.
std::string WidgetsJson(const UiTree& tree) {
    std::string out = "\"window\": [" + std::to_string(tree.window.x) + ", " + std::to_string(tree.window.y) +
                      "], \"state\": ";
    AppendString(out, tree.state);
    out += ", \"widgets\": [";
    bool first = true;
    for (const UiTreeEntry& e : tree.widgets) {
        out += first ? "\n  {" : ",\n  {";
        first = false;
        out += "\"name\": ";
        AppendString(out, e.name);
        out += ", \"kind\": ";
        AppendString(out, e.kind);
        out += ", \"text\": ";
        AppendString(out, e.text);
        out += ", \"rect\": [";
        AppendNumber(out, e.rect.x);
        out += ", ";
        AppendNumber(out, e.rect.y);
        out += ", ";
        AppendNumber(out, e.rect.width);
        out += ", ";
        AppendNumber(out, e.rect.height);
        out += "], \"interactable\": ";
        out += e.interactable ? "true" : "false";
        // Optional members are printed only when set, so a reader must take a missing one as not
        // applicable or false.
        if (e.on) out += std::string(", \"on\": ") + (*e.on ? "true" : "false");
        if (e.value) {
            out += ", \"value\": ";
            AppendString(out, *e.value);
        }
        // Shares the key "value" with the string above. AddWidget sets either the string or the
        // number for a widget, never both, so the key appears once.
        if (e.number) {
            out += ", \"value\": ";
            AppendNumber(out, *e.number);
        }
        if (e.digit) out += ", \"digit\": " + std::to_string(*e.digit);
        if (e.held) out += ", \"held\": true";
        if (e.hinted) out += ", \"hinted\": true";
        if (e.lines > 1) out += ", \"lines\": " + std::to_string(e.lines);
        out += '}';
    }
    // With no entries the list closes on the same line as "[]".
    out += first ? "]" : "\n]";
    return out;
}

} // namespace

std::string JsonEscaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Works on decoded characters rather than bytes, so that a multi-byte character passes through
    // whole and is encoded again as UTF-8.
    for (char32_t c : DecodeUtf8(text)) {
        switch (c) {
        case U'"':
            out += "\\\"";
            break;
        case U'\\':
            out += "\\\\";
            break;
        case U'\n':
            out += "\\n";
            break;
        case U'\r':
            out += "\\r";
            break;
        case U'\t':
            out += "\\t";
            break;
        case U'\b':
            out += "\\b";
            break;
        case U'\f':
            out += "\\f";
            break;
        default:
            if (c < 0x20 || c == 0x7F) {
                char buffer[8];
                std::snprintf(buffer, sizeof buffer, "\\u%04x", unsigned(c));
                out += buffer;
            } else {
                AppendUtf8(out, c);
            }
        }
    }
    return out;
}

// World entries come before canvas entries. The walk keeps a reference to the same vector, so both
// parts land in one list.
UiTree TakeUiTree() {
    UiTree tree;
    tree.window = {Screen::pointsWidth, Screen::pointsHeight};
    tree.state = StateName(GameController::State);
    AddWorld(tree.widgets);
    CanvasWalk walk(tree.widgets);
    for (Canvas* canvas : Canvas::All())
        walk.Visit(*canvas->transform(), false, false);
    return tree;
}

// Has the same layout as the text EndOfFrame puts together for the file; a change to one needs the
// same change in the other.
std::string UiTreeJson(const UiTree& tree, uint64_t frame) {
    return "{\"frame\": " + std::to_string(frame) + ", " + WidgetsJson(tree) + "}\n";
}

// ------------------------------------------------------------------------------- the writer
UiTreeWriter::UiTreeWriter(Engine& engine, std::filesystem::path file) : engine_(engine), file_(std::move(file)) {
    // After everything else of the frame has run and drawn: the tree tells what was shown.
    hook_ = engine_.AddHook(
        FrameStage::GuiEnd, [this] { EndOfFrame(); }, 3000);
}

// The hook's lambda holds `this`, so it must go before the writer does. The engine therefore has
// to outlive the writer.
UiTreeWriter::~UiTreeWriter() { engine_.RemoveHook(hook_); }

void UiTreeWriter::EndOfFrame() {
    const double now = engine_.unscaledTime();
    // A hair of slack, so that six frames of 1/60 s count as 100 ms despite the float sums.
    constexpr double kSlack = 1e-4;
    // On the first call `lastCheck_` is unset, so the first frame is always examined. Later frames
    // return here before the costly walk until the interval has passed.
    if (lastCheck_ && now - *lastCheck_ < kCheckSeconds - kSlack) return;
    lastCheck_ = now;
    const UiTree tree = TakeUiTree();
    std::string body = WidgetsJson(tree);
    // An unchanged tree is still written again once the heartbeat is due, with a fresh frame
    // number. Until one write has succeeded nothing is skipped here.
    if (writes_ > 0 && body == lastBody_ && now - lastWrite_ < kHeartbeatSeconds - kSlack) return;
    // The remembered text and time change only after a successful write, so a failed one is tried
    // again at the next check even if the screen stays the same.
    if (Write("{\"frame\": " + std::to_string(engine_.frameCount()) + ", " + body + "}\n")) {
        lastBody_ = std::move(body);
        lastWrite_ = now;
        ++writes_;
    }
}

// Writes a temporary file beside the target and renames it over, so that a reader finds either the
// old tree or the new one, never half of one.
bool UiTreeWriter::Write(const std::string& json) {
    std::filesystem::path temporary = file_;
    // The process id keeps two running games that name the same file from writing into each
    // other's temporary. Appending to the full path keeps it in the same folder, where a rename
    // needs no copy.
    temporary += ".tmp" + std::to_string(::getpid());
    bool ok = false;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << json;
        // The flush brings out write errors, such as a full disk, before the rename; the end of
        // the block then closes the file.
        ok = bool(out.flush());
    }
    std::error_code error;
    if (ok) std::filesystem::rename(temporary, file_, error);
    if (ok && !error) return true;
    // Reached when writing or renaming failed. Whether the removal works is ignored, as the result
    // is false either way.
    std::filesystem::remove(temporary, error);
    // Warns once per writer, since a failing write is repeated at every check and would flood the
    // log.
    if (!warned_) Log::Warning("cannot write the UI tree to " + file_.string());
    warned_ = true;
    return false;
}

} // namespace nb
