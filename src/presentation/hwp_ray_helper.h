// HWPRayHelper: shows the dynamically shown name tag that its object looks at.
//
// Each frame it casts a ray from its object along its forward direction, at most DistanceCheck
// long, against every layer (fighters included). Hitting an object whose HWP is shown
// dynamically shows that tag (and remembers it); hitting anything else changes nothing;
// hitting nothing hides the remembered tag.
//
// Depends on: core/mb.h, presentation/hwp.h, platform/physics/physics.h.
#pragma once

#include "core/mb.h"

namespace nb {

class HWP;

class HWPRayHelper : public MB {
  public:
    float DistanceCheck = 50; // world units

    void OnFrame() override;

  private:
    Ref<HWP> cacheHud;
};

} // namespace nb
