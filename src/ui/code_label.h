// CodeLabel: a result screen's line with the challenge code of the level just played.
//
//   card->AddComponent<CodeLabel>()->txt = text;   // "CODE HX7K2P" each time the screen shows
//
// When its object is enabled the text becomes "CODE " + LevelCode::Current(), or empty when
// the level has no code ("my mistakes", a level past the codes' range).
//
// Depends on: core/mb.h, challenge/level_code.h, platform/ui/graphic.h.
#pragma once

#include "core/mb.h"

namespace nb {

class Text;

class CodeLabel : public MB {
  public:
    Ref<Text> txt;

    void OnEnable() override;
};

} // namespace nb
