#include "platform/ui/input_field.h"

#include "platform/ui/ui_system.h"
#include "platform/utf8.h"

#include <algorithm>

namespace nb {

namespace {

bool IsContinuationByte(unsigned char c) { return (c & 0xC0) == 0x80; }

int Length(const std::string& s) {
    return int(std::count_if(s.begin(), s.end(), [](char c) { return !IsContinuationByte(c); }));
}

// Byte offset of character `index` (the end for index >= length).
size_t ByteOffset(const std::string& s, int index) {
    size_t i = 0;
    for (int n = 0; i < s.size(); ++i) {
        if (!IsContinuationByte(s[i]) && n++ == index) return i;
    }
    return s.size();
}

// Text as the field keeps it: well-formed UTF-8 (a malformed stretch becomes U+FFFD, so the
// character counts above hold), without control characters or line and paragraph separators,
// and at most `limit` characters (0: any number).
std::string Clean(const std::string& s, int limit) {
    std::string out;
    int count = 0;
    for (char32_t c : DecodeUtf8(s)) {
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == U'\u2028' || c == U'\u2029') continue;
        if (limit > 0 && count == limit) break;
        AppendUtf8(out, c);
        ++count;
    }
    return out;
}

} // namespace

void InputField::SetText(std::string text) {
    std::string before = text_;
    SetTextWithoutNotify(std::move(text));
    if (text_ != before) onValueChanged(text_);
}

void InputField::SetTextWithoutNotify(std::string text) {
    text_ = Clean(text, characterLimit);
    caret_ = std::min(caret_, Length(text_));
    if (focused_) caret_ = Length(text_);
    UpdateVisual();
}

void InputField::SetCaretPosition(int position) {
    caret_ = std::clamp(position, 0, Length(text_));
    allSelected_ = false;
}

void InputField::SelectAll() {
    if (!IsInteractable()) return;
    UiSystem::SetSelected(this); // the UI hands typing to the selected field
    if (!focused_) ActivateInputField();
    allSelected_ = focused_;
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    focused_ = true;
    caret_ = Length(text_);
    UpdateVisual();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    focused_ = false;
    allSelected_ = false;
    UpdateVisual();
    onEndEdit(text_);
}

void InputField::OnPointerClick(const PointerEventData&) {
    if (!focused_) ActivateInputField();
}

void InputField::Insert(const std::string& utf8) {
    int room = 0; // no limit
    if (characterLimit > 0) {
        room = characterLimit - Length(text_);
        if (room <= 0) return;
    }
    std::string add = Clean(utf8, room);
    if (add.empty()) return;
    text_.insert(ByteOffset(text_, caret_), add);
    caret_ += Length(add);
    Changed();
}

void InputField::Erase(int from, int count) {
    if (from < 0 || count <= 0 || from >= Length(text_)) return;
    size_t begin = ByteOffset(text_, from), end = ByteOffset(text_, from + count);
    text_.erase(begin, end - begin);
    caret_ = from;
    Changed();
}

void InputField::Changed() {
    UpdateVisual();
    onValueChanged(text_);
}

void InputField::ProcessTyped(const std::vector<TypedInput>& typed) {
    for (const TypedInput& t : typed) {
        if (!focused_) return; // an Enter earlier in the frame ended the edit
        // Typing over the whole text, or erasing it, takes it all away first.
        if (allSelected_ && (t.key == Key::None || t.key == Key::Backspace || t.key == Key::Delete)) {
            allSelected_ = false;
            Erase(0, Length(text_));
            if (t.key != Key::None) continue;
        }
        switch (t.key) {
        case Key::None:
            Insert(t.text);
            break;
        case Key::Backspace:
            Erase(caret_ - 1, 1);
            break;
        case Key::Delete:
            Erase(caret_, 1);
            break;
        case Key::SelectAll:
            SelectAll();
            break;
        case Key::Left:
            SetCaretPosition(caret_ - 1);
            break;
        case Key::Right:
            SetCaretPosition(caret_ + 1);
            break;
        case Key::Home:
            SetCaretPosition(0);
            break;
        case Key::End:
            SetCaretPosition(Length(text_));
            break;
        case Key::Enter:
            DeactivateInputField();
            break;
        default: // the other keys belong to the game, not to the text (M and digits arrive as text)
            break;
        }
    }
}

void InputField::UpdateVisual() {
    if (textComponent) textComponent->text = text_;
    if (placeholder) placeholder->SetEnabled(text_.empty());
}

} // namespace nb
