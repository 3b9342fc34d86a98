// The canvas of the scene "Main": start menu, HUD, pause panel, result screens and the
// settings panel, with the canvas controller and the settings panel wired to them.
//
//   SceneManager::Register("Main", [](Scene&) { …; BuildMainCanvas(); … });
//
// Its look is one skin (MainSkin(): the palette and the fonts): every image, text and shadow
// takes its colour, and every text its font, from it by index through a FlexibleUIType, so that
// editing that one table re-skins the canvas (another skin of the same shape can be passed in).
// The skin applies when the widgets are created, which a scene builder does once it returns.
//
// Laid out for 1280 x 720 (it scales with the screen). Top level, bottom to top:
//   Menu            title, the "PlayerName" name field, the fact-set chooser, the "ChallengeCode"
//                   field with USE and its info or error line (ui/challenge_menu.h), PLAY, a
//                   blinking "Tap to play"
//   Hud             leaderboard (HUD mode, 4 places), level bar, score, best, coin, diamond,
//                   kills, life, time, PAUSE
//   GameOverComplete, GameOverUnCompleted, NewBest, LevelCompleted   result cards with
//                   their texts (results leaderboard, 5 places), the level's challenge code
//                   ("Code", ui/code_label.h) and a replay button (Enter's default); each
//                   fades in (UIChange, UIFadeIn) when shown
//   Tutorial        the tutorial guide; its Path (hidden) carries the tutorial hand and the
//                   Hand image
//   Pause           a dim layer with RESUME
//   SettingsButton  opens and closes the settings panel (also over the pause)
//   GameSettings    its panel (child 0): one entry per editable key (Coin and Diamond as
//                   input fields, IsVibration as a toggle, PlayerSkinIdx as a drop-down,
//                   PlayerName as an input field, Score as a slider, FactSet as a drop-down,
//                   IsSound and IsMusic as toggles), a colour picker, and SAVE / DONE /
//                   CLEAR; the sound switch (core/sound_switch.h), which makes every
//                   button and toggle click when pressed, sits beside it
//   Fps             the frame counter, hidden; F3 shows and hides it
//   Loading         "Loading...", hidden; shown when the scene is about to be built anew
// The menu's field and buttons are meant for a game controller whose isStartButton is on:
// otherwise the press that focuses the field or reaches a button already starts play.
//
// Depends on: ui (canvas controller, widgets, leaderboard, restyling, tutorial, diagnostics,
// challenge menu, code label), challenge/fact_sets.h and challenge_code.h,
// core/game_settings.h, core/color_picker.h, core/sound_switch.h,
// content/hand_sprite.h, platform/ui.
#pragma once

#include <memory>

namespace nb {

class SceneObject;
struct FlexibleUIData;

// The canvas's skin: its colours and fonts.
std::shared_ptr<const FlexibleUIData> MainSkin();

// Builds the canvas in the active scene and returns its root object ("Canvas").
SceneObject* BuildMainCanvas(std::shared_ptr<const FlexibleUIData> skin = MainSkin());

} // namespace nb
