#include "ui/hud_time.h"

#include "core/a.h"

#include <algorithm>

namespace nb {

void HudTime::Data(float data) {
    // A clock never shows a negative time.
    if (txt) txt->text = A::TimeStr(std::max(data, 0.0f));
}

} // namespace nb
