// LoadingScreen: pulses the opacity of a loading text.
//
//   go->AddComponent<Text>()->text = "Loading…";
//   go->AddComponent<LoadingScreen>();
//
// At creation loadingText is the first UI text on its object or its active descendants. Each
// frame, with T the scaled game clock (Time::time()): m = T mod 2, and the text keeps its r, g, b
// and takes alpha 1 − |clamp(m, 0, 2) − 1|: clear at T = 0, opaque at 1 s, clear again at 2 s,
// for ever. Opacity(T) is that rule.
//
// Depends on: core/mb.h, platform/ui/graphic.h, platform/engine.h (Time).
#pragma once

#include "core/mb.h"
#include "platform/ui/graphic.h"

namespace nb {

class LoadingScreen : public MB {
  public:
    Ref<Text> loadingText;

    static float Opacity(float time);

    void OnCreate() override;
    void OnFrame() override;
};

} // namespace nb
