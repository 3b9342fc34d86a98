/*
 * Publishes a frame count per window of real time; the 0.999 limit tolerates float rounding in the
 * sum.
 */
#include "ui/fps_counter.h"

#include "platform/engine.h"
#include "ui/format_txt.h"

namespace nb {

void FpsCounter::OnFrame() {
    dt += Time::unscaledDeltaTime();
    n += 1;
    if (dt >= 0.999f) {
        if (fps) fps->Data(float(n));
        n = 0;
        dt = 0;
    }
}

} // namespace nb
