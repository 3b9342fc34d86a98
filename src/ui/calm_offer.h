// CalmOffer: "Try calm mode" on a lost game's card, for a player who thinks slowly.
//
//   auto* offer = card->AddComponent<CalmOffer>();
//   offer->button = calmButton;  offer->replay = replayButton;   // both on the card
//
// When its card is shown, the button shows only if Offered(): calm mode is off and the lost
// level's median answer (core/progress.h) took more than kSlowAnswer seconds; the card's
// replay button then moves aside to make room for it, and is centred again otherwise. Press()
// (the button's click) switches calm mode on, stores it (Data::IsCalm) and plays the level
// again at once (CanvasController::ReplayAndPlay).
//
// Depends on: core/mb.h, core/game_controller.h, core/extension_data.h, core/progress.h,
// ui/canvas_controller.h, platform/ui/rect_transform.h.
#pragma once

#include "core/mb.h"

namespace nb {

class RectTransform;

class CalmOffer : public MB {
  public:
    static constexpr float kSlowAnswer = 6; // seconds, the median answer beyond which it is offered

    Ref<SceneObject> button;
    Ref<RectTransform> replay;
    float replayAside = 135; // the replay button's offset to the left while the offer shows

    static bool Offered();
    void Press();

    void OnEnable() override;
};

} // namespace nb
