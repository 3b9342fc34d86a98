// SaveNotice: tells the player, on screen, what the preferences store has to say about saving
// (Prefs::TakeNotice): that progress cannot be saved right now (a full disk), that it is saved
// again, that the data folder was made again, or that it will not be saved (a read-only folder).
//
//   auto* notice = canvasRoot->AddComponent<SaveNotice>();
//   notice->banner = bannerObject;  notice->text = bannerText;   // the banner starts hidden
//
// Each frame it asks the store for news; a notice shows the banner with its text for `seconds`
// of real time (a pause does not hold it on screen), a newer one replaces it. Keep it on an object
// that stays active: the banner itself is shown and hidden.
//
// Depends on: core/mb.h, platform/prefs.h, platform/ui/graphic.h (Text).
#pragma once

#include "core/mb.h"

namespace nb {

class Text;

class SaveNotice : public MB {
  public:
    Ref<SceneObject> banner;
    Ref<Text> text;
    float seconds = 8;

    void OnFrame() override;

  private:
    float shownFor_ = 0;
};

} // namespace nb
