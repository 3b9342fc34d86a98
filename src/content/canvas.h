// The canvas of the scene "Main": start menu, HUD, pause panel, result screens and the
// settings panel, with the canvas controller and the settings panel wired to them.
//
//   SceneManager::Register("Main", [](Scene&) { …; BuildMainCanvas(); … });
//
// Laid out for 1280 x 720 (it scales with the screen). Top level, bottom to top:
//   Menu            title, the "PlayerName" name field, PLAY
//   Hud             leaderboard (HUD mode, 4 places), level bar, score, best, coin, diamond,
//                   kills, life, time, PAUSE
//   GameOverComplete, GameOverUnCompleted, NewBest, LevelCompleted   result cards with
//                   their texts (results leaderboard, 5 places) and a replay button
//   SettingsButton  opens and closes the settings panel
//   Pause           a dim layer with RESUME
//   GameSettings    its panel (child 0): one entry per editable key (Coin and Diamond as
//                   input fields, IsVibration as a toggle, PlayerSkinIdx as a drop-down,
//                   PlayerName as an input field, Score as a slider, IsSound and IsMusic as
//                   toggles), a colour picker, and SAVE / DONE / CLEAR; its toggles click when
//                   pressed; the sound switch (core/sound_switch.h) sits beside it
// The menu's field and buttons are meant for a game controller whose isStartButton is on:
// otherwise the press that focuses the field or reaches a button already starts play.
//
// Depends on: ui (canvas controller, widgets, leaderboard), core/game_settings.h,
// core/color_picker.h, core/sound.h, core/sound_switch.h, platform/ui.
#pragma once

namespace nb {

class SceneObject;

// Builds the canvas in the active scene and returns its root object ("Canvas").
SceneObject* BuildMainCanvas();

} // namespace nb
