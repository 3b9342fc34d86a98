/*
 * Fits the lost-game card to the calm-mode offer each time the card is enabled, and on acceptance
 * turns the mode on before replaying.
 */
#include "ui/calm_offer.h"

#include "core/extension_data.h"
#include "core/game_controller.h"
#include "core/progress.h"
#include "platform/ui/rect_transform.h"
#include "ui/canvas_controller.h"

namespace nb {

bool CalmOffer::Offered() {
    return !GameController::IsCalm && Progress::MedianAnswer() > kSlowAnswer;
}

void CalmOffer::OnEnable() {
    const bool offered = Offered();
    if (button) button->SetActive(offered);
    if (replay) {
        Vec2 at = replay->anchoredPosition();
        // Zero undoes the shift of an earlier offer; y keeps its laid-out value.
        at.x = offered ? -replayAside : 0;
        replay->SetAnchoredPosition(at);
    }
}

void CalmOffer::Press() {
    GameController::IsCalm = true;
    ExtensionData::Set(Data::IsCalm, true);
    CanvasController::Instance()->ReplayAndPlay();
}

} // namespace nb
