// Dropdown: a choice among a list of options, shown in a caption, picked from a list that a
// click opens.
//
//   options                  texts (and optional images) of the choices, each with an optional
//                            value: what a setting stored as text keeps for it (ValueIndex)
//   value() / SetValue(i)    the chosen index, clamped to the options; onValueChanged(i) on a
//                            change (SetValueWithoutNotify: none); the caption shows options[i],
//                            its type made smaller (to 60 % at least) where the text would not fit
//   Show() / Hide()          open / close the list; a click on the dropdown toggles it
//
// The open list is built on the dropdown's root canvas, above everything else there: a
// transparent blocker over the whole canvas (a click on it closes the list) holding a panel
// as wide as the dropdown is on screen (or as its longest option, within the canvas), one item of the dropdown's on-screen height per option
// (an Image, a DropdownItem and a Text child named "Item Label"; clicking item i chooses i and
// closes the list). The panel opens under the dropdown; above it when it would leave the canvas
// below and fits above, or has more room there. It stays `listMargin` inside the canvas: when
// all the items do not fit on either side it shows as many as fit, with a scroll bar, and the
// other items come into view by dragging the list or turning the mouse wheel over it.
// isExpanded() tells whether it is open, listObject() gives the blocker (null when closed),
// firstShownItem() and shownItems() the items in view.
//
// Depends on: ui/selectable.h, ui/canvas.h, input.h (the wheel).
#pragma once

#include "platform/ui/selectable.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace nb {

class Dropdown final : public Selectable {
  public:
    struct OptionData {
        std::string text;
        std::shared_ptr<Sprite> image;
        std::string value = {};
    };

    std::vector<OptionData> options;
    Ref<Text> captionText;
    Event<int> onValueChanged;
    Color itemColor = Color::white;
    Color itemTextColor = Color::black;
    int itemFontSize = 14;
    float listMargin = 8; // canvas units

    int value() const { return value_; }
    // The index of the option whose value is `v`, or -1.
    int ValueIndex(std::string_view v) const;
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    void RefreshShownValue();

    bool isExpanded() const { return bool(list_); }
    SceneObject* listObject() const { return list_.get(); }
    int firstShownItem() const { return first_; }
    int shownItems() const { return shown_; }
    void Show();
    void Hide();
    // Brings the items `by` places further down the list into view (up when negative).
    void ScrollList(int by);

    void OnPointerClick(const PointerEventData&) override;
    void OnFrame() override;
    void OnEnable() override { RefreshShownValue(); }
    void OnDisable() override { Hide(); }

  private:
    friend class DropdownItem;
    void Choose(int index);
    int Clamped(int index) const;
    void PlaceItems();
    // A drag on an item scrolls the list by whole items; true once it has moved it.
    bool DragList(const PointerEventData& e);

    int value_ = 0;
    Ref<SceneObject> list_;
    int first_ = 0, shown_ = 0;
    float itemHeight_ = 0;       // canvas units
    float itemScreenHeight_ = 0; // pixels
    float dragRest_ = 0;         // pixels dragged not yet turned into a scroll
    int captionFontSize_ = 0;    // the caption's designed size, taken when first shown
};

// One item of an open list: a click chooses it, unless the press dragged the list along.
class DropdownItem final : public Selectable {
  public:
    Ref<Dropdown> dropdown;
    int index = 0;

    void OnPointerDown(const PointerEventData&) override { dragged_ = false; }
    void OnDrag(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData&) override;

  private:
    bool dragged_ = false;
};

} // namespace nb
