// Dropdown: a choice among a list of options, shown in a caption, picked from a list that a
// click opens.
//
//   options                  texts (and optional images) of the choices, each with an optional
//                            value: what a setting stored as text keeps for it (ValueIndex)
//   value() / SetValue(i)    the chosen index, clamped to the options; onValueChanged(i) on a
//                            change (SetValueWithoutNotify: none); the caption shows options[i]
//   Show() / Hide()          open / close the list; a click on the dropdown toggles it
//
// The open list is built on the dropdown's root canvas, above everything else there: a
// transparent blocker over the whole canvas (a click on it closes the list) holding a panel
// under the dropdown (above it when the list would leave the canvas below and there is more
// room above) with one item per option (an Image, a Button and a Text child named
// "Item Label"); clicking item i chooses i and closes the list. isExpanded() tells whether it is
// open, listObject() gives the blocker (null when closed).
//
// Depends on: ui/selectable.h, ui/canvas.h.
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

    int value() const { return value_; }
    // The index of the option whose value is `v`, or -1.
    int ValueIndex(std::string_view v) const;
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    void RefreshShownValue();

    bool isExpanded() const { return bool(list_); }
    SceneObject* listObject() const { return list_.get(); }
    void Show();
    void Hide();

    void OnPointerClick(const PointerEventData&) override;
    void OnEnable() override { RefreshShownValue(); }
    void OnDisable() override { Hide(); }

  private:
    void Choose(int index);
    int Clamped(int index) const;

    int value_ = 0;
    Ref<SceneObject> list_;
};

} // namespace nb
