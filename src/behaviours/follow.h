// Follow: keeps its object at another object's world position (rotation untouched).
//
//   nameObject->AddComponent<Follow>()->followTf = fighter->transform();
//
// Each frame, while `followTf` names a live object, the own world position becomes its world
// position; without one (never set, or destroyed) the object stays where it is.
//
// Depends on: core/mb.h.
#pragma once

#include "core/mb.h"

namespace nb {

class Follow : public MB {
  public:
    Ref<Transform> followTf;

    void OnFrame() override;
};

} // namespace nb
