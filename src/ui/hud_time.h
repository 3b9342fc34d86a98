// HudTime: the HUD clock, a UI text showing a time in seconds as minutes and seconds ("01:15").
//
// Depends on: core/mb.h, platform/ui/graphic.h (Text), core/a.h (A::TimeStr).
#pragma once

#include "core/mb.h"
#include "platform/ui/graphic.h"

namespace nb {

class HudTime : public MB {
  public:
    Ref<Text> txt;

    void Data(float data); // nothing without txt
};

} // namespace nb
