// UiTreeRole: what a UI object is, for the UI tree the game writes for tests and automation
// (app/ui_tree.h, the --ui-tree option).
//
// The tree describes the screen canvases by themselves: a Button is a "button", a Toggle a
// "toggle", a Text a "text", an Image a "panel", and so on. An object that means more than its
// widgets say carries a role, and the tree lists it with that kind instead, over its own
// rectangle:
//
//   auto* role = panel->AddComponent<UiTreeRole>();
//   role->kind = "equation";          // any kind of the tree: "equation", "slot", "block", ...
//   role->text = "? + 1 = 3";         // empty: the visible texts under the object, in order
//   role->digit = 7;                  // a block's digit (-1: none)
//
// The parts under an object with a role are still listed (its texts, its buttons).
// Objects of the 3D world are found by the tree itself (the number blocks, the answer slot and
// its equation); a role is for objects on a canvas.
//
// Depends on: component.h.
#pragma once

#include "platform/component.h"

#include <string>

namespace nb {

class UiTreeRole final : public Component {
  public:
    std::string kind;
    std::string text;
    int digit = -1;
};

} // namespace nb
