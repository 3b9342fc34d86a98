/*
 * Ties the controls of the settings panel to the game's values and to the store. An entry pairs a
 * key with a scene object, whose name, such as Slider or Toggle, selects how it is handled.
 * Showing copies game value to control; saving copies control to game value, then to the store,
 * then tells GameLinks; clearing wipes the store and reads the entries back. settingControls_ is
 * raised while ShowData or ResetData fills a control, so that its change events are not saved as
 * the player's edits. Done relies on Show having recorded the state to return to.
 */
#include "core/game_settings.h"

#include "core/color_picker.h"
#include "core/extension_data.h"
#include "core/game_controller.h"
#include "core/type_cast.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/input_field.h"
#include "platform/ui/selectable.h"

#include <string>
#include <type_traits>
#include <utility>

namespace nb {

namespace {
using TC = ExtensionTypeCast;

// The game value of a key: GameController's field of the same name.
const FieldInfo* GameField(Data key) {
    // Only names listed in GameController's NB_REFLECT are found. A key such as Best has no field
    // there, so it gives a warning and null, and the callers then leave its entry alone.
    const FieldInfo* field = Reflection::Of<GameController>().FindField(DataName(key));
    if (!field) Log::Warning("GameSettings: " + DataName(key) + " has no game value; the entry is skipped");
    return field;
}

// Static game values need no controller instance (and looking one up could create one).
Object& FieldTarget(const FieldInfo& field, Object& fallback) {
    return field.isStatic ? fallback : *GameController::Instance();
}

// Renaming a scene object changes which branch handles it. A null object gives a name that matches
// no branch, which is why the branches use go unchecked.
const std::string& Kind(SceneObject* go) {
    static const std::string none;
    return go ? go->name : none;
}

// Null when the object is missing, has too few children, or child i holds no input field; i must
// not be negative.
InputField* ChildInput(SceneObject* go, int i) {
    if (!go || i >= go->transform()->childCount()) return nullptr;
    return go->transform()->GetChild(i)->sceneObject()->GetComponentInChildren<InputField>(true);
}

template <class T> std::string InputText(const T& v) {
    if constexpr (std::is_same_v<T, std::string>)
        return v;
    else
        return TC::Str(v);
}

// 0 marks a type that is not handled as a vector; the visitors test it with if constexpr to leave
// such types out at compile time.
template <class T> constexpr int Components() {
    if constexpr (std::is_same_v<T, Vec2> || std::is_same_v<T, Int2>) return 2;
    if constexpr (std::is_same_v<T, Vec3> || std::is_same_v<T, Int3>) return 3;
    if constexpr (std::is_same_v<T, Vec4>) return 4;
    return 0;
}
template <class T> std::vector<float> Floats(const T& v) {
    std::vector<float> out;
    for (int i = 0; i < Components<T>(); ++i)
        out.push_back(float(v[i]));
    return out;
}
// A component whose input field is missing becomes 0 rather than keeping its current value.
template <class T> T FromInputs(SceneObject* go) {
    T v{};
    for (int i = 0; i < Components<T>(); ++i) {
        if constexpr (std::is_same_v<T, Int2> || std::is_same_v<T, Int3>)
            v[i] = TC::I(GameSettings::InpVal(go, i));
        else
            v[i] = GameSettings::InpVal(go, i);
    }
    return v;
}
} // namespace

void GameSettings::OnCreate() {
    if (transform()->childCount() == 0) return;
    panelSettings = transform()->GetChild(0)->sceneObject();
    panelSettings->SetActive(false);
}

void GameSettings::OnStart() {
    HideClearConfirm();
    for (size_t i = 0; i < datas.size(); ++i) {
        SceneObject* go = datas[i].go.get();
        if (!datas[i].storedOnChange || !go) continue;
        // One handler serves events with different arguments, so it ignores whatever they pass. It
        // keeps the entry's index, so entries must hold their places in datas once OnStart has
        // run.
        auto save = [this, i](auto&&...) { SaveChanged(i); };
        if (auto* toggle = go->GetComponent<Toggle>()) toggle->onValueChanged.Subscribe(this, save);
        if (auto* dropdown = go->GetComponent<Dropdown>()) dropdown->onValueChanged.Subscribe(this, save);
        if (auto* slider = go->GetComponent<Slider>()) slider->onValueChanged.Subscribe(this, save);
        // Text is saved at the end of an edit, not at each key press, so half-typed numbers are
        // not stored.
        if (auto* input = go->GetComponent<InputField>()) input->onEndEdit.Subscribe(this, save);
        if (auto* picker = go->GetComponent<ColorPicker>()) picker->onColorPicked.Subscribe(this, save);
    }
}

void GameSettings::SaveChanged(size_t entry) {
    // Drops events raised while code fills a control, which would otherwise write the value
    // straight back to the store.
    if (settingControls_ || entry >= datas.size()) return;
    SaveData(datas[entry].key, datas[entry].go.get());
}

// ------------------------------------------------------------------------------- panel
void GameSettings::Settings() {
    if (panelSettings && panelSettings->activeSelf())
        Done();
    else
        Show();
}

void GameSettings::Show() {
    Time::SetTimeScale(0);
    HideClearConfirm();
    if (panelSettings) panelSettings->SetActive(true);
    // Call Show only while the panel is closed: a second call would record Settings itself, and
    // Done would then return to that state.
    tmpState = GameController::State;
    GameController::State = GameState::Settings;
    for (const SettingsEntry& entry : datas)
        ShowData(entry.key, entry.go.get());
}

void GameSettings::Done() {
    // Saves the storedOnChange entries once more, so a text whose edit has not ended is kept too.
    // Edits to other entries reach the game only through Save.
    for (size_t i = 0; i < datas.size(); ++i)
        if (datas[i].storedOnChange) SaveChanged(i);
    // Back to a pause, time stays stopped: resuming time under the pause panel would run the
    // fight on behind it.
    Time::SetTimeScale(tmpState == GameState::Pause ? 0 : 1);
    HideClearConfirm();
    if (panelSettings) panelSettings->SetActive(false);
    GameController::State = tmpState;
}

void GameSettings::Save() {
    for (const SettingsEntry& entry : datas)
        SaveData(entry.key, entry.go.get());
}

// DeleteAll comes before the loop so that ResetData finds nothing stored. It also removes keys
// without an entry here, whose game values stay as they are until they are next loaded.
void GameSettings::Clear() {
    HideClearConfirm();
    Prefs::DeleteAll();
    for (const SettingsEntry& entry : datas)
        ResetData(entry.key, entry.go.get());
}

void GameSettings::AskClear() {
    if (clearConfirm)
        clearConfirm->SetActive(true);
    else
        Clear();
}

void GameSettings::CancelClear() { HideClearConfirm(); }

void GameSettings::HideClearConfirm() {
    if (clearConfirm) clearConfirm->SetActive(false);
}

// ------------------------------------------------------------------------------- entries
void GameSettings::ShowData(Data key, SceneObject* go) {
    const FieldInfo* field = GameField(key);
    // The previous flag is put back rather than false, so a call made while the guard is already
    // up does not lower it.
    const bool wasSetting = std::exchange(settingControls_, true);
    if (field) ShowValue(go, field->Get(FieldTarget(*field, *this)));
    settingControls_ = wasSetting;
}

void GameSettings::ResetData(Data key, SceneObject* go) {
    const FieldInfo* field = GameField(key);
    if (!field) return;
    const bool wasSetting = std::exchange(settingControls_, true);
    std::optional<Boxed> value = ResetControl(go, key);
    settingControls_ = wasSetting;
    if (value) field->Set(FieldTarget(*field, *this), *value);
}

void GameSettings::SaveData(Data key, SceneObject* go) {
    const FieldInfo* field = GameField(key);
    if (!field) return;
    Object& target = FieldTarget(*field, *this);
    // The current value tells ReadControl which type to return and is what it returns when the
    // control does not fit, so in that case the old value is written back.
    field->Set(target, ReadControl(go, field->Get(target)));
    // The store gets what the field now holds, and ValueSaved comes last, when both are up to
    // date.
    ExtensionData::Set(key, field->Get(target));
    GameController::Links().ValueSaved(key);
}

// ------------------------------------------------------------------------------- controls
void GameSettings::ShowValue(SceneObject* go, const Boxed& value) {
    const std::string& kind = Kind(go);
    if (kind == "ColorPicker") {
        ColorPicker* picker = go->GetComponent<ColorPicker>();
        if (picker && std::holds_alternative<Color>(value)) picker->Setup(std::get<Color>(value));
    } else if (kind == "Dropdown") {
        Dropdown* dropdown = go->GetComponent<Dropdown>();
        if (dropdown && std::holds_alternative<int>(value)) dropdown->SetValue(std::get<int>(value));
        if (dropdown && std::holds_alternative<std::string>(value))
            if (const int index = dropdown->ValueIndex(std::get<std::string>(value)); index >= 0)
                dropdown->SetValue(index);
    } else if (kind == "InputField") {
        InputField* input = go->GetComponent<InputField>();
        if (!input) return;
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, int> || std::is_same_v<T, float> ||
                              std::is_same_v<T, std::string>)
                    input->SetText(InputText(v));
            },
            value);
    } else if (kind == "Slider") {
        Slider* slider = go->GetComponent<Slider>();
        if (slider && std::holds_alternative<float>(value)) slider->SetValue(std::get<float>(value));
    } else if (kind == "Toggle") {
        Toggle* toggle = go->GetComponent<Toggle>();
        if (toggle && std::holds_alternative<bool>(value)) toggle->SetIsOn(std::get<bool>(value));
    } else if (kind == "Vector") {
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (Components<T>() > 0) SetVecGo(go, Floats(v));
            },
            value);
    }
}

Boxed GameSettings::ReadControl(SceneObject* go, const Boxed& current) {
    const std::string& kind = Kind(go);
    if (kind == "ColorPicker") {
        ColorPicker* picker = go->GetComponent<ColorPicker>();
        if (picker && std::holds_alternative<Color>(current)) return picker->color;
    } else if (kind == "Dropdown") {
        Dropdown* dropdown = go->GetComponent<Dropdown>();
        if (dropdown && std::holds_alternative<int>(current)) return dropdown->value();
        // The cast turns a negative selection into a huge number, so one comparison rejects both
        // -1 and an index past the end: with 3 options only 0, 1 and 2 pass.
        if (dropdown && std::holds_alternative<std::string>(current) &&
            size_t(dropdown->value()) < dropdown->options.size())
            return dropdown->options[size_t(dropdown->value())].value;
    } else if (kind == "InputField") {
        InputField* input = go->GetComponent<InputField>();
        if (!input) return current;
        const std::string& text = input->text();
        // The type of the game value decides how the text is read: "7" becomes 7 for an int, 7.0
        // for a float and stays text for a string.
        if (std::holds_alternative<int>(current)) return TC::I(text);
        if (std::holds_alternative<float>(current)) return TC::F(text);
        if (std::holds_alternative<std::string>(current)) return text;
    } else if (kind == "Slider") {
        Slider* slider = go->GetComponent<Slider>();
        if (slider && std::holds_alternative<float>(current)) return slider->value();
    } else if (kind == "Toggle") {
        Toggle* toggle = go->GetComponent<Toggle>();
        if (toggle && std::holds_alternative<bool>(current)) return toggle->isOn();
    } else if (kind == "Vector") {
        return std::visit(
            [&](const auto& v) -> Boxed {
                using T = std::decay_t<decltype(v)>;
                if constexpr (Components<T>() > 0)
                    return FromInputs<T>(go);
                else
                    return v;
            },
            current);
    }
    return current;
}

// The type comes from the key's default, the value from the store. The value is returned even when
// the control's component is missing, so the game value is still reset; nullopt leaves the game
// value unchanged.
std::optional<Boxed> GameSettings::ResetControl(SceneObject* go, Data key) {
    const std::string& kind = Kind(go);
    const Boxed& type = ExtensionData::Default(key);
    if (kind == "ColorPicker") {
        Color c = TC::Col(key);
        if (ColorPicker* picker = go->GetComponent<ColorPicker>()) picker->Setup(c);
        return c;
    }
    // The text dropdown must be tested before the plain one below, which takes the remaining types
    // as an index.
    if (kind == "Dropdown" && std::holds_alternative<std::string>(type)) {
        std::string value = TC::Str(key);
        if (Dropdown* dropdown = go->GetComponent<Dropdown>())
            if (const int index = dropdown->ValueIndex(value); index >= 0) dropdown->SetValue(index);
        return value;
    }
    if (kind == "Dropdown") {
        int index = TC::I(key);
        if (Dropdown* dropdown = go->GetComponent<Dropdown>()) dropdown->SetValue(index);
        return index;
    }
    if (kind == "Slider") {
        float v = TC::F(key);
        if (Slider* slider = go->GetComponent<Slider>()) slider->SetValue(v);
        return v;
    }
    if (kind == "Toggle") {
        bool on = TC::B(key);
        if (Toggle* toggle = go->GetComponent<Toggle>()) toggle->SetIsOn(on);
        return on;
    }
    if (kind == "InputField") {
        InputField* input = go->GetComponent<InputField>();
        if (std::holds_alternative<float>(type)) return GetValSetInp<float>(input, key);
        if (std::holds_alternative<int>(type)) return GetValSetInp<int>(input, key);
        if (std::holds_alternative<std::string>(type)) return GetValSetInp<std::string>(input, key);
        return std::nullopt;
    }
    if (kind == "Vector") {
        return std::visit(
            [&](const auto& fallback) -> std::optional<Boxed> {
                using T = std::decay_t<decltype(fallback)>;
                if constexpr (Components<T>() > 0) {
                    T v = ExtensionData::Get<T>(key);
                    SetVecGo(go, Floats(v));
                    return v;
                } else {
                    return std::nullopt;
                }
            },
            type);
    }
    return std::nullopt;
}

// Component i goes to the input field under child i, so the children must stand in component
// order: a Vec3 {1, 2.5, 0} fills children 0, 1 and 2.
void GameSettings::SetVecGo(SceneObject* go, const std::vector<float>& vals) {
    for (int i = 0; i < int(vals.size()); ++i)
        if (InputField* input = ChildInput(go, i)) input->SetText(TC::Str(vals[i]));
}

float GameSettings::InpVal(SceneObject* go, int i) {
    InputField* input = ChildInput(go, i);
    return input ? TC::F(input->text()) : 0;
}

template <class T> T GameSettings::GetValSetInp(InputField* inp, Data key) {
    T v = ExtensionData::Get<T>(key);
    if (inp) inp->SetText(InputText(v));
    return v;
}
// The template's body is in this .cpp, so other files can call it just for the types instantiated
// here; a new type needs its own line.
template int GameSettings::GetValSetInp<int>(InputField*, Data);
template float GameSettings::GetValSetInp<float>(InputField*, Data);
template std::string GameSettings::GetValSetInp<std::string>(InputField*, Data);

} // namespace nb
