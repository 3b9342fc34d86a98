// GameSettings: the in-game panel that shows and edits persisted values.
//
//   GameSettings* gs = GameSettings::Instance();
//   gs->datas.push_back({Data::Coin, coinInputField});   // the designer's entries
//   gs->Settings();   // open (time scale 0, state Settings) or close (state back; time scale 1,
//                     // or 0 when it was opened over the pause)
//   gs->Save();       // every control into its game value, then into the preferences store
//   gs->Clear();      // erase the whole store, then every entry back to its default
//   gs->AskClear();   // show clearConfirm (the "erase everything?" question), or Clear() without one
//
// An entry marked storedOnChange (a player's setting) is saved (SaveData) as soon as the player
// changes its control: a toggle, drop-down or slider when its value changes, a text input when
// its edit ends, a colour picker when a drag ends; Done() saves them too, so that closing the
// panel keeps them (also a name still being typed). Values the panel itself shows or resets do
// not count as changes. The other entries wait for Save().
//
// Each entry pairs a key (core/data.h) with a control; the key's game value is the static
// GameController field of the same name (found through the reflection registry: Score, Level,
// Diamond, Coin, PlayerName, IsVibration, PlayerSkinIdx, IsSound, IsMusic, FactSet, IsCalm,
// PlayerColor). The control's kind is the exact name of its scene object:
//   "Toggle" (bool)  "Slider" (float)  "Dropdown" (selected index, int; for a string key the
//            selected option's value, platform/ui/dropdown.h)
//   "InputField" (int, float or string, in the text forms of core/type_cast.h)
//   "ColorPicker" (Color, core/color_picker.h)
//   "Vector" (children 0..3 each hold a text input for one component of a Vec2, Int2, Vec3,
//            Int3 or Vec4; Int components are truncated toward zero)
// Other names, and key types a kind does not take, are skipped (SaveData then stores the game
// value unchanged). Text that is not a number reads as 0. A key without a game value (IsWin,
// Best, LevelIdx) is skipped with one log line.
//
// SaveData then tells the game's links (GameController::Links().ValueSaved) that the key's value
// changed, so that the HUD and the player's row show it at once.
//
// At creation the panel (child 0 of the settings object) is made inactive; clearConfirm is
// hidden when first run.
//
// Depends on: core/singleton.h, core/settings_entry.h, core/game_controller.h,
// core/extension_data.h, core/type_cast.h, core/color_picker.h, platform/ui widgets, prefs.h.
#pragma once

#include "core/game_state.h"
#include "core/settings_entry.h"
#include "core/singleton.h"
#include "platform/reflection.h"

#include <optional>
#include <vector>

namespace nb {

class InputField;

class GameSettings : public Singleton<GameSettings> {
  public:
    std::vector<SettingsEntry> datas;
    Ref<SceneObject> panelSettings;
    Ref<SceneObject> clearConfirm; // optional; hidden whenever the panel opens or closes
    GameState tmpState = GameState::Starting;

    // ---- the targets of the Settings, Save, Done and Clear buttons
    void Settings();
    void Show();
    void Done();
    void Save();
    void Clear();
    void AskClear();
    void CancelClear();

    void ShowData(Data key, SceneObject* go);
    void ResetData(Data key, SceneObject* go);
    void SaveData(Data key, SceneObject* go);

    static void SetVecGo(SceneObject* go, const std::vector<float>& vals);
    static float InpVal(SceneObject* go, int i);
    template <class T> static T GetValSetInp(InputField* inp, Data key);

    // The control half of ShowData / SaveData / ResetData, without the game value:
    // show a value in a control; the control's value (or `current` when the kind or type is not
    // taken); load the stored value of `key` into a control (nothing when not taken).
    static void ShowValue(SceneObject* go, const Boxed& value);
    static Boxed ReadControl(SceneObject* go, const Boxed& current);
    static std::optional<Boxed> ResetControl(SceneObject* go, Data key);

    void OnCreate() override;
    void OnStart() override;

  private:
    void SaveChanged(size_t entry);
    void HideClearConfirm();
    bool settingControls_ = false; // the panel is putting values into its controls
};

} // namespace nb
