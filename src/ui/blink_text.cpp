/*
 * Bounces t between the ends of the fade, with isAlphaDown keeping the direction from frame to
 * frame.
 */
#include "ui/blink_text.h"

#include "platform/scene_object.h"

namespace nb {

void BlinkText::OnStart() {
    t = duration;
    text = GetComponent<Text>();
}

void BlinkText::OnFrame() {
    t += isAlphaDown ? -DT() : DT();
    if (t < 0 || t > duration) isAlphaDown = !isAlphaDown;
    if (text) text->color.a = t / duration;
}

} // namespace nb
