// Tweening: pops an equation's parts into view and shrinks them away again.
//
//   root->AddComponent<Tweening>()->speed = 0.5f;   // on the equation's root
//   root->GetComponent<Tweening>()->ResizeDown();   // once the right number has settled
//
// At its first run every direct child starts at zero size and grows to a uniform scale of its
// own local x scale, over `speed` seconds (so (2, 3, 4) becomes (2, 2, 2)). ResizeDown shrinks
// every direct child to 0.05 over `speed` seconds and destroys the root, with everything under
// it, 1 s of game time later.
//
// Depends on: core/mb.h, platform/tween.h, platform/engine.h.
#pragma once

#include "core/mb.h"

namespace nb {

class Tweening : public MB {
  public:
    float speed = 0.5f; // seconds per scale tween

    void ResizeDown();

    void OnStart() override;
};

} // namespace nb
