/*
 * Shrinks the font first and cuts characters only once the smallest size is still too wide.
 */
#include "ui/fit_text.h"

#include "platform/ui/rect_transform.h"
#include "platform/utf8.h"

#include <string>

namespace nb {

void FitText::OneLine(Text& text, int designedSize, int smallest) {
    // Rounds 70 % up in whole numbers: 20 gives 14, 15 gives 11.
    if (smallest <= 0) smallest = (designedSize * 7 + 9) / 10;
    const float room = text.rectTransform()->rect().width;
    text.fontSize = designedSize;
    while (text.fontSize > smallest && text.preferredSize().x > room)
        --text.fontSize;
    if (text.preferredSize().x <= room) return;
    std::u32string chars = DecodeUtf8(text.text);
    while (!chars.empty()) {
        // Drops a whole code point, so no UTF-8 sequence is split.
        chars.pop_back();
        std::string cut;
        for (char32_t c : chars)
            AppendUtf8(cut, c);
        text.text = cut + "\xE2\x80\xA6"; // …
        if (text.preferredSize().x <= room) return;
    }
}

} // namespace nb
