// FitText: keeps a one-line text inside its box, for texts whose length the player decides (a
// name on a leaderboard row).
//
//   FitText::OneLine(*nameText, 20);   // 20: the text's designed font size
//
// Sets the font size back to `designedSize`, then, while the text is wider than its rectangle,
// takes it down a point at a time to `smallest` (70 % of the designed size by default); a text
// still too wide then loses characters from its end, which "…" stands for. Measures as the text
// is drawn (Text::preferredSize); a text that fits is left as it is.
//
// Depends on: platform/ui/graphic.h, platform/utf8.h.
#pragma once

#include "platform/ui/graphic.h"

namespace nb {

struct FitText {
    static void OneLine(Text& text, int designedSize, int smallest = 0);
};

} // namespace nb
