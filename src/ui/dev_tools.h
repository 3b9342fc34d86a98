// DevTools: the UI restyling tools of a development build (numbrawl --dev), on keys.
//
//   auto* tools = go->AddComponent<UIChange>();
//   tools->color = accent;  tools->color2 = trial;  tools->font = "DejaVuSerif";
//   go->AddComponent<DevTools>();
//
// F6 runs the UIChange's Color() (every element of `color` takes `color2`), F7 its Font(); each
// logs one line. tools is the UIChange on the own object when not set. The scene "Main" adds
// this only when DevBuild::Tools() (core/dev_build.h).
//
// Depends on: core/mb.h, ui/ui_change.h, platform/input.h, platform/log.h.
#pragma once

#include "core/mb.h"
#include "platform/input.h"

namespace nb {

class UIChange;

class DevTools : public MB {
  public:
    Ref<UIChange> tools;
    Key recolorKey = Key::F6;
    Key fontKey = Key::F7;

    void OnFrame() override;
};

} // namespace nb
