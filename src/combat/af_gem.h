// AfGem: the action badge above a bot: the kind and power of the bot's next action.
//
//   badge->ChangeType();          draw a kind (BaseGem) and Count in [min, max); show them
//   copy->DestroySelf(botObject); a copy's 0.3 s flight out to a point above its goal (it
//                                 destroys nothing: the fly-in that follows does)
//
// Bodol is a decoration shown on the badge that stays above the bot and hidden on its copies;
// `text` shows Count. `nameText`, when set, carries the action's name (its record's label,
// "PUNCH") while no bot has yet acted with that kind in this run (Acted): the first badges of a
// kind teach what its icon means, later ones show the icon alone. Bot::Fight marks the kind.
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

    void SetPrivateSettings(Ref<SceneObject> bodol, Ref<TextMesh> countText, Ref<TextMesh> nameLabel = {});
    SceneObject* bodol() const { return Bodol.get(); }

    void ChangeType();
    void DestroySelf(SceneObject* goal);

    // The kinds a bot has acted with in this run.
    static void MarkActed(GemType type);
    static bool Acted(GemType type);
    static void ForgetActed();
    // A copy flying into its bot carries no name.
    void DropName();

    void OnFrame() override;

  private:
    Routine FlyOutRoutine(Vec3 to);
    void ShowName();

    Ref<SceneObject> Bodol;
    Ref<TextMesh> text;
    Ref<TextMesh> nameText;
};

} // namespace nb
