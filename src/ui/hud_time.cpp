#include "ui/hud_time.h"

#include "ui/ui_text.h"

namespace nb {

void HudTime::Data(float data) {
    if (txt) txt->text = TimeStr(data);
}

} // namespace nb
