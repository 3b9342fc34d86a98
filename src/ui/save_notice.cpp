/*
 * Polls the preferences store each frame, puts its news on the banner, and counts unscaled time
 * until the banner is hidden; newer news restarts the count.
 */
#include "ui/save_notice.h"

#include "platform/engine.h"
#include "platform/prefs.h"
#include "platform/ui/graphic.h"

namespace nb {

void SaveNotice::OnFrame() {
    if (std::optional<std::string> news = Prefs::TakeNotice()) {
        if (text) text->text = *news;
        if (banner) banner->SetActive(true);
        shownFor_ = 0;
        return;
    }
    if (!banner || !banner->activeSelf()) return;
    shownFor_ += Time::unscaledDeltaTime();
    if (shownFor_ >= seconds) banner->SetActive(false);
}

} // namespace nb
