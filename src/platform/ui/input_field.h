// InputField: a one-line text entry.
//
// A click focuses it (caret at the end); while focused, the UI system hands it each frame's
// typed input: text is inserted at the caret, Backspace / Delete remove a character before /
// after it, Left / Right / Home / End move it, SelectAll (Ctrl+A) selects the whole text, Enter
// ends the edit. While the whole text is selected, typing replaces it, Backspace / Delete clear
// it, and a caret key or the end of the edit puts the selection away. Pressing anywhere else
// also ends the edit. Text typed or set is kept as well-formed UTF-8 (a malformed stretch
// becomes U+FFFD, see utf8.h); line breaks (U+2028 and U+2029 too), tabs and other control
// characters are dropped, and characterLimit (0: none) caps the length in characters (code
// points).
//
//   text() / SetText(s)      onValueChanged(text) on a change (SetTextWithoutNotify: none)
//   onEndEdit(text)          when the edit ends (Enter, a press elsewhere, DeactivateInputField)
//   textComponent            shows the text; placeholder shows while the text is empty
//   caretPosition()          in characters, 0..length
//
// Depends on: ui/selectable.h, ui/ui_system.h (SelectAll makes the field the selected one),
// input.h, utf8.h.
#pragma once

#include "platform/input.h"
#include "platform/ui/selectable.h"

#include <string>
#include <vector>

namespace nb {

class InputField final : public Selectable {
  public:
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    int characterLimit = 0;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);

    bool isFocused() const { return focused_; }
    int caretPosition() const { return caret_; }
    void SetCaretPosition(int position);
    bool allSelected() const { return allSelected_; }
    void SelectAll(); // selects and focuses the field first
    void ActivateInputField();
    void DeactivateInputField();

    // One frame of typed input (the UI system calls it while focused).
    void ProcessTyped(const std::vector<TypedInput>& typed);

    void OnPointerClick(const PointerEventData&) override;
    void OnDeselect() override { DeactivateInputField(); }
    void OnEnable() override { UpdateVisual(); }
    void OnDisable() override { DeactivateInputField(); }

  private:
    void Insert(const std::string& utf8);
    void Erase(int from, int count); // in characters
    void Changed();
    void UpdateVisual();

    std::string text_;
    int caret_ = 0;
    bool focused_ = false;
    bool allSelected_ = false;
};

} // namespace nb
