// FightTips: on a player's first level, short captions that explain the fight, one at a time,
// each pointing at what it explains.
//
//   auto* tips = layer->AddComponent<FightTips>();
//   tips->bubble = panel;  tips->text = caption;  tips->arrow = tail;   // the caption's widgets
//   tips->guide = tutorialGuide;  tips->levelBar = bar;  // the power gauge: found by type
//   FightTips::Due(Data::IsTipsShown)   whether this player is still to see them
//   FightTips::ShowAgain();             "Show tips again": the hand and the captions come back
//
// The captions, in their order, each shown once what it points at is on screen, and only while
// the game is played and the tutorial hand (ui/tutorial_guide.h) is not showing:
//   Power       "The faster you answer, the harder you hit"   at the power gauge, while an
//               equation waits for its answer; gone at the next right answer
//   Health      "Green: your health. Red: the bot's"   at the two health bars, from below
//   Badge       "The badge shows what the bot will do"   at the fought bot's badge; gone when the
//               bot plays it (the badge breaks up)
//   KnockOuts   "Knock out 6 bots to win"   at the level bar (or at the knock-out counter when
//               every place by the bar covers the equation); gone at the next knock-out
// Each is also gone after `seconds` of game time (the clock stops under pause), and the next
// comes `gap` seconds later at the earliest. The bubble sits beside its subject, inside the
// screen, with the arrow at the edge facing the subject: on the tip's side when there is room,
// else above a subject low on screen and below a high one, and on another side when that one
// would cover what `keepClear` gives (the scene hands it the equation panel's room).
//
// Due(key): the key is not stored as true, and the stored level is 1 or the key was stored as
// false (by ShowAgain), so a new player sees the tips on the first level only. The tips store
// Data::IsTipsShown when the last one goes or the level ends, whichever comes first; the hand
// keeps Data::IsTutorialShown. Presses go through the bubble to the game.
//
// Depends on: core/mb.h, core/extension_data.h, core/game_controller.h, core/progress.h,
// challenge/chose_controller.h, combat (player, bot, their health bars and badges), ui/tutorial_guide.h, ui/power_gauge.h,
// platform/camera.h, platform/ui (rect transform, text).
#pragma once

#include "core/data.h"
#include "core/mb.h"
#include "platform/values.h"

#include <functional>
#include <optional>

namespace nb {

class Character;
class PowerGauge;
class RectTransform;
class Text;
class TutorialGuide;

class FightTips : public MB {
  public:
    enum class Tip { Power, Health, Badge, KnockOuts, Count };
    static const char* Caption(Tip tip);

    Ref<RectTransform> bubble;
    Ref<Text> text;
    Ref<Text> arrow;
    Ref<TutorialGuide> guide;
    Ref<PowerGauge> gauge;
    Ref<RectTransform> levelBar;
    Ref<RectTransform> knockOuts; // the knock-out counter: where the last caption points when
                                  // every place at the level bar would cover the equation
    float seconds = 6;
    float gap = 0.5f;
    // Where a bubble must not stand now (screen pixels, y up), or nothing.
    std::function<std::optional<Rect>()> keepClear;

    static bool Due(Data key);
    static void ShowAgain();

    // The tip on screen (Tip::Count: none), and whether every tip has been shown.
    Tip shown() const { return shown_; }
    bool finished() const { return finished_; }

    void OnStart() override;
    void OnFrame() override;

  private:
    enum class Side { Left, Above, Below };
    struct Subject {
        Vec2 at; // screen pixels, y up
        Side side;
        std::optional<Vec2> otherAt; // a second place that shows the same (its bubble above it)
    };
    // Where the tip points now, or nothing while its subject is not on screen.
    bool Where(Tip tip, Subject& subject) const;
    bool Done(Tip tip) const;
    void Show(Tip tip);
    void Hide();
    void Place(const Subject& subject);
    void Finish();
    Character* Fought() const;

    Tip next_ = Tip::Power;
    Tip shown_ = Tip::Count;
    float shownAt_ = 0;
    float hiddenAt_ = -1e9f;
    int baseline_ = 0; // what the shown tip's action counts from
    bool finished_ = false;
};

} // namespace nb
