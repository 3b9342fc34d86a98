// BaseGem: a badge that draws one of its kinds (allGems) at random and shows it: the kind's
// sprite on the sprite renderer of child 1 and, with UseModels, the kind's model. Its copies
// fly into their fighter with GotoAndShrink and are destroyed on arrival.
//
//   gem->AssignRandomGemObj();                     gemObj = one of allGems, uniformly
//   gem->GotoAndShrink(point, afterAction);        0.2 s fly-in on a bent path, shrinking to 0.7,
//                                                  then afterAction and the copy is destroyed
//
// FindReferences (whenever the badge is enabled) takes the renderer of child 0 and the sprite
// renderer of child 1.
//
// Depends on: core/mb.h, combat/gem_obj.h, platform/render/renderer.h,
// platform/render/sprite_renderer.h, platform/routine.h.
#pragma once

#include "combat/gem_obj.h"
#include "core/mb.h"
#include "platform/routine.h"

#include <functional>
#include <vector>

namespace nb {

class Renderer;
class SpriteRenderer;

class BaseGem : public MB {
  public:
    using Action = std::function<void()>;

    // ---- scene settings
    std::vector<GemObj> allGems;
    std::vector<Ref<SceneObject>> models; // one per entry of allGems, shown with UseModels
    bool UseModels = false;

    GemObj gemObj;
    Ref<Renderer> objRendered;
    Ref<SpriteRenderer> spriteRenderer;

    void FindReferences();
    void AssignRandomGemObj();
    void GotoAndShrink(Vec3 position, Action afterAction);

    void OnEnable() override { FindReferences(); }

  protected:
    // The index of gemObj in allGems, drawn by the last AssignRandomGemObj.
    int drawnIndex() const { return drawnIndex_; }

  private:
    Routine GotoAndShrinkRoutine(Vec3 position, Action afterAction);

    int drawnIndex_ = -1;
};

} // namespace nb
