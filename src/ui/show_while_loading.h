// ShowWhileLoading: shows an object (a loading text) once a scene load has been asked for.
//
//   canvas->AddComponent<ShowWhileLoading>()->target = loading;   // loading starts hidden
//
// A load asked for during a frame's callbacks or routines is done at the end of that frame, after
// it has been drawn: showing the target in the after-frame pass puts it on that last picture,
// which stays on screen while the next scene is built.
//
// Depends on: core/mb.h, platform/engine.h.
#pragma once

#include "core/mb.h"

namespace nb {

class ShowWhileLoading : public MB {
  public:
    Ref<SceneObject> target;

    void OnAfterFrame() override;
};

} // namespace nb
