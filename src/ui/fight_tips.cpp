/*
 * Shows short captions one at a time during play, each in a bubble with an arrow beside the thing
 * it explains. OnFrame drives it: next_ is the caption waiting its turn, shown_ the one on screen,
 * with Tip::Count standing for none, and finished_ ends the run. Where finds the subject's place
 * on screen, Show notes the start time and a baseline, Place lays out bubble and arrow, and Done
 * or the time limit takes the caption away. Positions are screen pixels with y growing upward.
 */
#include "ui/fight_tips.h"

#include "challenge/chose_controller.h"
#include "combat/af_gem.h"
#include "combat/character.h"
#include "combat/player.h"
#include "core/extension_data.h"
#include "core/game_controller.h"
#include "core/progress.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "platform/screen.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "ui/power_gauge.h"
#include "ui/tutorial_guide.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace nb {

namespace {
constexpr float kEdge = 8;     // pixels kept between the bubble and the screen's edge
constexpr float kReach = 18;   // pixels between the arrow's tip and the subject
constexpr float kLowOnScreen = 0.6f; // a subject below this share of the height gets the bubble above

// Writes the projected point to `at` even when it returns false, so callers use it only on true.
// The z test rejects points behind the camera, which could otherwise project to a place inside the
// screen.
bool InView(const Camera& camera, Vec3 world, Vec2& at) {
    const Vec3 s = camera.WorldToScreenPoint(world);
    at = {s.x, s.y};
    return s.z > 0 && s.x >= 0 && s.y >= 0 && s.x <= float(Screen::width) && s.y <= float(Screen::height);
}

bool Shown(const SceneObject* go) { return go && go->activeInHierarchy(); }
} // namespace

const char* FightTips::Caption(Tip tip) {
    switch (tip) {
    case Tip::Power:
        return "The faster you answer, the harder you hit";
    case Tip::Health:
        return "Green: your health. Red: the bot's";
    case Tip::Badge:
        return "The badge shows what the bot will do";
    case Tip::KnockOuts:
        return "Knock out 6 bots to win";
    case Tip::Count:
        break;
    }
    return "";
}

// HasKey tells a stored false from a flag that was never written. At level 5 with no key the tips
// are not due; after ShowAgain has stored false they are due at any level.
bool FightTips::Due(Data key) {
    if (ExtensionData::Get<bool>(key)) return false;
    return ExtensionData::Get<int>(Data::Level) == 1 || Prefs::HasKey(DataName(key));
}

void FightTips::ShowAgain() {
    ExtensionData::Set(Data::IsTipsShown, false);
    ExtensionData::Set(Data::IsTutorialShown, false);
}

void FightTips::OnStart() {
    if (!gauge) gauge = FindObjectOfType<PowerGauge>(true); // the HUD is hidden until play
    Hide();
    // Sets finished_ directly instead of calling Finish, which would also store the tips as shown.
    if (!Due(Data::IsTipsShown)) finished_ = true;
}

void FightTips::OnFrame() {
    if (finished_) return;
    const GameState state = GameController::State;
    // The end of a level ends the tips too: captions not yet reached are dropped and the flag is
    // stored.
    if (state == GameState::GameOver || state == GameState::LevelCompleted) return Finish();
    if (state != GameState::Playing) return; // a caption stands under the pause, its clock stopped
    const float now = Time::time();
    if (shown_ != Tip::Count) {
        Subject subject;
        // A subject that goes out of view does not end its caption: the bubble stays where it last
        // stood until the time is up or Done says so.
        const bool inView = Where(shown_, subject);
        if (now - shownAt_ >= seconds || Done(shown_)) {
            Hide();
            // next_ moves on only here, after its caption has been shown, so the order is fixed
            // and no caption comes twice in a run.
            next_ = Tip(int(next_) + 1);
            if (next_ == Tip::Count) Finish();
            return;
        }
        if (inView) Place(subject);
        return;
    }
    if (guide && !guide->finished()) return; // the hand shows the drag first
    if (now - hiddenAt_ < gap) return;
    Subject subject;
    // Without a subject the same caption is tried again next frame, with no time limit, and the
    // later ones wait behind it.
    if (Where(next_, subject)) {
        Show(next_);
        Place(subject);
    }
}

Character* FightTips::Fought() const {
    Player* player = FindObjectOfType<Player>();
    return player ? player->target.get() : nullptr;
}

// Returns true only when the subject can be pointed at now, and fills `subject` only then. The
// side is the preferred one; Place may choose another.
bool FightTips::Where(Tip tip, Subject& subject) const {
    switch (tip) {
    case Tip::Power: {
        // While an equation waits for its answer, not while a taken block still glides in.
        const ChoseController* chose = FindObjectOfType<ChoseController>();
        if (!gauge || !Shown(gauge->body.get()) || !chose || chose->correctGo || !chose->LiveAnswer())
            return false;
        const Rect r = gauge->body->GetComponent<RectTransform>()->screenRect();
        subject = {{r.xMin(), r.center().y}, Side::Left, std::nullopt};
        return true;
    }
    case Tip::Health: {
        Camera* camera = Camera::main();
        Player* player = FindObjectOfType<Player>();
        Character* bot = Fought();
        if (!camera || !player || !bot || !player->HealthBar || !bot->HealthBar) return false;
        if (!Shown(player->HealthBar->sceneObject()) || !Shown(bot->HealthBar->sceneObject())) return false;
        // Both bars have to be in view. The point lies midway between them in x and at the lower
        // one in y: bars at (300, 400) and (500, 380) give (400, 380).
        Vec2 mine, theirs;
        if (!InView(*camera, player->HealthBar->transform()->position(), mine) ||
            !InView(*camera, bot->HealthBar->transform()->position(), theirs))
            return false;
        // Below the bars: above them stands the badge, which the next caption explains.
        subject = {{(mine.x + theirs.x) / 2, std::min(mine.y, theirs.y)}, Side::Below, std::nullopt};
        return true;
    }
    case Tip::Badge: {
        Camera* camera = Camera::main();
        Character* bot = Fought();
        if (!camera || !bot || !bot->af || !Shown(bot->af->sceneObject())) return false;
        Vec2 at;
        if (!InView(*camera, bot->af->transform()->position(), at)) return false;
        subject = {at, Side::Above, std::nullopt};
        return true;
    }
    case Tip::KnockOuts: {
        if (!levelBar || !Shown(levelBar->sceneObject())) return false;
        const Rect r = levelBar->screenRect();
        subject = {{r.center().x, r.yMin()}, Side::Below, std::nullopt};
        // The knock-out counter is a second place to point at, from above its top edge, for when
        // the bubble fits nowhere around the level bar.
        if (knockOuts && Shown(knockOuts->sceneObject())) {
            const Rect k = knockOuts->screenRect();
            subject.otherAt = Vec2{k.center().x, k.yMax()};
        }
        return true;
    }
    case Tip::Count:
        break;
    }
    return false;
}

// Tells whether the player has already done what the caption is about, or its subject is gone.
// Health has no such event and stays until its time is up.
bool FightTips::Done(Tip tip) const {
    switch (tip) {
    case Tip::Power:
        return Progress::Record().exchanges > baseline_;
    case Tip::Badge: {
        Character* bot = Fought();
        return !bot || !bot->af || !Shown(bot->af->sceneObject());
    }
    case Tip::KnockOuts:
        return GameController::Kills > baseline_;
    case Tip::Health:
    case Tip::Count:
        break;
    }
    return false;
}

void FightTips::Show(Tip tip) {
    shown_ = tip;
    shownAt_ = Time::time();
    // Done compares against this count, so only an exchange or knock-out made after the caption
    // appeared ends it. Health and Badge do not read it.
    baseline_ = tip == Tip::Power ? Progress::Record().exchanges : GameController::Kills;
    if (text) text->text = Caption(tip);
    if (bubble) bubble->sceneObject()->SetActive(true);
    if (arrow) arrow->sceneObject()->SetActive(true);
}

void FightTips::Hide() {
    // Only taking down a real caption restarts the gap; a call with nothing shown, as from Finish
    // after the last caption, leaves the clock alone.
    if (shown_ != Tip::Count) hiddenAt_ = Time::time();
    shown_ = Tip::Count;
    if (bubble) bubble->sceneObject()->SetActive(false);
    if (arrow) arrow->sceneObject()->SetActive(false);
}

void FightTips::Finish() {
    Hide();
    finished_ = true;
    ExtensionData::Set(Data::IsTipsShown, true);
}

namespace {
// One candidate layout, worked out in full before anything moves, so that Place can test several
// and apply one.
struct Placement {
    Vec2 centre, tip; // the bubble's centre and the arrow's, screen pixels
    const char* glyph;
    Rect box; // the bubble
};
} // namespace

void FightTips::Place(const Subject& subject) {
    if (!bubble) return;
    const Rect now = bubble->screenRect();
    const Vec2 half{now.width / 2, now.height / 2};
    const float w = float(Screen::width), h = float(Screen::height);
    const float tail = arrow ? arrow->rectTransform()->screenRect().height / 2 : 0;
    // With an arrow 20 high, tail is 10 and reach 38: the arrow's centre sits 28 from the subject
    // and covers 18 to 38, where the bubble's edge begins. A bubble 100 high then has its centre
    // 88 away.
    const float reach = kReach + tail * 2; // from the subject to the bubble's edge
    auto at = [&](Vec2 point, Side side) {
        // The glyph points back at the subject, so a bubble on the left gets the arrow pointing
        // right.
        Placement p{point, point, "", {}};
        switch (side) {
        case Side::Left:
            p.centre.x -= reach + half.x;
            p.tip.x -= kReach + tail;
            p.glyph = "\u25B6";
            break;
        case Side::Above:
            p.centre.y += reach + half.y;
            p.tip.y += kReach + tail;
            p.glyph = "\u25BC";
            break;
        case Side::Below:
            p.centre.y -= reach + half.y;
            p.tip.y -= kReach + tail;
            p.glyph = "\u25B2";
            break;
        }
        // Only the bubble is pushed back on screen; the arrow keeps its place by the subject. With
        // w 800 and half.x 150 the centre stays within 158 to 642. The inner max keeps the upper
        // bound from falling below the lower, which std::clamp requires, when the bubble is wider
        // than the screen.
        p.centre.x = std::clamp(p.centre.x, half.x + kEdge, std::max(half.x + kEdge, w - half.x - kEdge));
        p.centre.y = std::clamp(p.centre.y, half.y + kEdge, std::max(half.y + kEdge, h - half.y - kEdge));
        p.box = Rect(p.centre.x - half.x, p.centre.y - half.y, now.width, now.height);
        return p;
    };
    // Checks only the direction the side leads in, since the clamp in `at` takes care of the other
    // axis.
    auto room = [&](Vec2 point, Side side) {
        switch (side) {
        case Side::Left:
            return point.x - reach - now.width >= kEdge;
        case Side::Above:
            return point.y + reach + now.height <= h - kEdge;
        case Side::Below:
            return point.y - reach - now.height >= kEdge;
        }
        return false;
    };
    // What must stay readable while a caption stands (the equation on offer).
    const std::optional<Rect> kept = keepClear ? keepClear() : std::nullopt;
    auto clear = [&](const Placement& p) { return !kept || !p.box.Overlaps(*kept); };

    const Side vertical = subject.at.y < h * kLowOnScreen ? Side::Above : Side::Below;
    // In order of preference: the subject's own side, the roomier vertical side, its opposite,
    // then the second subject. The first with room that leaves the kept area clear wins.
    std::vector<std::pair<Vec2, Side>> tries = {{subject.at, subject.side},
                                                {subject.at, vertical},
                                                {subject.at, vertical == Side::Above ? Side::Below : Side::Above}};
    if (subject.otherAt) tries.push_back({*subject.otherAt, Side::Above});
    // The fallback when no try passes. It may cover the kept area, but the clamp still holds it to
    // the screen.
    Placement chosen = at(subject.at, room(subject.at, subject.side) ? subject.side : vertical);
    for (const auto& [point, side] : tries)
        if (room(point, side) && clear(at(point, side))) {
            chosen = at(point, side);
            break;
        }
    // Only x and y change; the arrow takes the bubble's z as well.
    const Vec3 z = bubble->transform()->position();
    bubble->transform()->SetPosition({chosen.centre.x, chosen.centre.y, z.z});
    if (!arrow) return;
    arrow->text = chosen.glyph;
    arrow->transform()->SetPosition({chosen.tip.x, chosen.tip.y, z.z});
}

} // namespace nb
