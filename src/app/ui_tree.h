// The UI tree: what the screen shows and where a pointer would reach it, as one JSON file that
// the game keeps current (--ui-tree FILE), for tests, automation and later accessibility.
//
//   UiTreeWriter writer(engine, "tree.json");   // joins the engine's frame until destroyed
//
// The file is one object:
//   {"frame": N, "window": [w, h], "state": "Playing", "widgets": [ ... ]}
// with the widgets from the bottom of the screen up (the 3D world's first, then the canvases
// in drawing order), each
//   {"name": object name, "kind": "...", "text": "...", "rect": [x, y, w, h], "interactable": b}
// and by kind:
//   button    text: its caption
//   toggle    text: the label beside it (its row's caption); "on"
//   dropdown  text: the label beside it; "value": the option it shows
//   option    an item of an open drop-down's list; text: the item's label
//   field     text: the label beside it; "value": what is typed in it
//   slider    text: the label beside it; "value": the number
//   text      a text that is no widget's part; "lines" when it wraps onto more than one
//   panel     an image that is no widget's part (cards, dim layers, the colour picker's areas)
//   block     a number block of the heap; "digit", "held" while it is in the player's hand, and
//             "hinted" while it glows as the answer after two wrong drops (challenge/hint_glow.h)
//   slot      the answer slot of the equation on offer
//   equation  text: the whole equation as it reads, "?" in the slot ("3 × ? = 12")
// (an object carrying a UiTreeRole, platform/ui/ui_tree_role.h, is listed with its role's kind).
// Rectangles are in the window's points, origin top-left, as the desktop's pointer counts them
// (pixels divided by the display's scale); "window" is the window's size in the same points.
// "interactable" is true only where a press at the rectangle's centre would reach the entry: a
// widget that is interactable and that the UI system's pointer routing finds there; a panel or
// text that catches the pointer there itself; a block that the dragging would pick there
// (while playing); the slot of the equation on offer, with no UI over it.
//
// Writing: at most every 100 ms of unscaled time (so also while paused), the tree is taken;
// the file is written anew when it differs from the last one written (the frame number aside),
// and at least once a second anyway, so that "frame" tells a reader how far the game has run.
// Each write goes to a temporary file in the same folder, then renames it over the file, so a
// reader never sees half a tree. A write that fails logs one warning and the game goes on.
//
// Depends on: platform (engine, ui, camera, physics, screen, log), core/game_controller.h,
// challenge/ (Number, Answer, ChoseController).
#pragma once

#include "platform/engine.h"
#include "platform/values.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nb {

struct UiTreeEntry {
    std::string name;
    std::string kind;
    std::string text;
    Rect rect; // window points, origin top-left, y down
    bool interactable = false;
    std::optional<bool> on;           // toggles
    std::optional<std::string> value; // drop-downs, fields
    std::optional<float> number;      // sliders' value
    std::optional<int> digit;         // blocks
    bool held = false;                // blocks: in the player's hand
    bool hinted = false;              // blocks: glowing as the answer's hint
    int lines = 1;                    // texts
};

struct UiTree {
    Int2 window;       // points
    std::string state; // the game state's name
    std::vector<UiTreeEntry> widgets;
};

// What the loaded scenes show now.
UiTree TakeUiTree();
// The file's text for `tree` at `frame`.
std::string UiTreeJson(const UiTree& tree, uint64_t frame);
// `text` as the inside of a JSON string: quotes, backslashes and control bytes escaped, UTF-8
// passed through, and every malformed UTF-8 stretch replaced by U+FFFD, so the result is
// always valid JSON in UTF-8.
std::string JsonEscaped(std::string_view text);

class UiTreeWriter {
  public:
    static constexpr double kCheckSeconds = 0.1;
    static constexpr double kHeartbeatSeconds = 1.0;

    UiTreeWriter(Engine& engine, std::filesystem::path file);
    ~UiTreeWriter();
    UiTreeWriter(const UiTreeWriter&) = delete;
    UiTreeWriter& operator=(const UiTreeWriter&) = delete;

    int writes() const { return writes_; }

  private:
    void EndOfFrame();
    bool Write(const std::string& json);

    Engine& engine_;
    std::filesystem::path file_;
    HookId hook_;
    std::optional<double> lastCheck_;
    double lastWrite_ = 0;
    std::string lastBody_; // the last tree written, without its frame
    int writes_ = 0;
    bool warned_ = false;
};

} // namespace nb
