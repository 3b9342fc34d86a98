// KeyToggle: a key shows and hides an object (F3: the frame counter).
//
//   auto* toggle = holder->AddComponent<KeyToggle>();
//   toggle->key = Key::F3;  toggle->target = counter;   // counter starts hidden or shown as set
//
// Each frame that the key went down, target's own active flag flips. Keep the toggle on an
// object that stays active: a hidden target hears no keys.
//
// Depends on: core/mb.h, platform/input.h.
#pragma once

#include "core/mb.h"
#include "platform/input.h"

namespace nb {

class KeyToggle : public MB {
  public:
    Key key = Key::F3;
    Ref<SceneObject> target;

    void OnFrame() override;
};

} // namespace nb
