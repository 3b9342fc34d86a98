// FpsCounter: shows how many frames were drawn in each second.
//
//   auto* counter = go->AddComponent<FpsCounter>();
//   counter->fps = formatted;   // a FormatTxt, e.g. with the format "(data) FPS"
//
// Each frame n counts one more and dt adds the frame's real (unscaled) duration; once dt reaches
// 0.999 s the count is shown through fps and both start again from 0. At a steady 60 frames per
// second it shows 60 once a second. Real time, so that a pause (time scale 0) does not pile the
// paused frames into the next figure.
//
// Depends on: core/mb.h, ui/format_txt.h, platform/engine.h (Time).
#pragma once

#include "core/mb.h"

namespace nb {

class FormatTxt;

class FpsCounter : public MB {
  public:
    Ref<FormatTxt> fps;
    int n = 0;    // frames counted
    float dt = 0; // seconds counted

    void OnFrame() override;
};

} // namespace nb
