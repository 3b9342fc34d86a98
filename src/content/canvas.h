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
//   Hud             leaderboard (HUD mode, 4 places, names and scores), level bar, score,
//                   best, coin, diamond, kills, life, the level's clock, PAUSE, and the power
//                   gauge (right, at the answer slot's height), shown while a challenge runs
//   GameOverComplete, GameOverUnCompleted, NewBest, LevelCompleted   result cards with
//                   their texts (the level's standings, 5 places, the player's own place
//                   kept in the last), the level's challenge code ("Code", ui/code_label.h)
//                   and a replay button (Enter's default); each fades in (UIChange, UIFadeIn)
//                   when shown. Level completed: the level's figures counting up and NEXT,
//                   Enter's default there, shown once they stand; the game-over cards and new
//                   best also give the player's place
//   Tutorial        the tutorial guide; its Path (hidden) carries the tutorial hand and the
//                   Hand image
//   Pause           a dim layer with RESUME
//   SettingsButton  opens and closes the settings panel (also over the pause)
//   GameSettings    its panel (child 0): one entry per editable key (Coin and Diamond as
//                   input fields, IsVibration as a toggle, PlayerSkinIdx as a drop-down,
//                   PlayerName as an input field, Score as a slider, FactSet as a drop-down,
//                   IsCalm, IsSound and IsMusic as toggles, PlayerColor as the colour picker;
//                   the skins are the player's outfits, presentation/fighter_look.h), and SAVE /
//                   DONE / CLEAR; the sound switch (core/sound_switch.h), which makes every
//                   button and toggle click when pressed, sits beside it
//   Fps             the frame counter, hidden; F3 shows and hides it
//   Loading         "Loading...", hidden; shown when the scene is about to be built anew
// Every leaderboard name keeps a 4.5 : 1 contrast on its row (ui/contrast.h); every card
// shrinks to fit a screen narrower than it (ui/fit_inside.h).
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
