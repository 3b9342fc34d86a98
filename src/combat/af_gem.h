// AfGem: the action badge above a bot: the kind and power of the bot's next action.
//
//   badge->ChangeType();          draw a kind (BaseGem) and Count in [min, max); show them
//   copy->DestroySelf(botObject); a copy's 0.3 s flight out to a point above its goal (it
//                                 destroys nothing: the fly-in that follows does)
//
// Bodol is a decoration shown on the badge that stays above the bot and hidden on its copies;
// `text` shows Count.
//
// Depends on: combat/base_gem.h, platform/render/text_mesh.h.
#pragma once

#include "combat/base_gem.h"

#include <cstdint>

namespace nb {

class TextMesh;

class AfGem : public BaseGem {
  public:
    int32_t Count = 0;
    int32_t min = 1; // inclusive
    int32_t max = 6; // exclusive

    void SetPrivateSettings(Ref<SceneObject> bodol, Ref<TextMesh> countText);
    SceneObject* bodol() const { return Bodol.get(); }

    void ChangeType();
    void DestroySelf(SceneObject* goal);

  private:
    Routine FlyOutRoutine(Vec3 to);

    Ref<SceneObject> Bodol;
    Ref<TextMesh> text;
};

} // namespace nb
