// CamRot: keeps its object turned the way the main camera is turned (a billboard).
//
//   sign->AddComponent<CamRot>();   // a quad facing -z then always faces the camera
//
// Each frame, when a main camera exists, the object's world rotation becomes the camera's.
//
// Depends on: core/mb.h, platform/camera.h.
#pragma once

#include "core/mb.h"

namespace nb {

class CamRot : public MB {
  public:
    void OnFrame() override;
};

} // namespace nb
