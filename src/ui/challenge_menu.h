// ChallengeMenu: the start menu's fact-set chooser and challenge-code field.
//
//   auto* menu = card->AddComponent<ChallengeMenu>();
//   menu->sets = dropdown;  menu->code = field;  menu->name = nameField;
//   menu->info = mutedText;  menu->error = redText;
//
// The chooser's options are the sets' titles in the table's order (challenge/fact_sets.h), so
// its index is the set's row. It shows GameController::FactSet, also after the settings panel has
// changed it; the info line says what is being played. The name field likewise takes a name the
// settings panel gave, so that Play does not store the old one again.
// Choosing a set stores it (Data::FactSet) and makes it GameController::FactSet, which puts the
// level's equations on it (content/fact_set_switch.h).
// The code field: when an edit ends (Enter, a press elsewhere) or UseTyped() is called (the USE
// button), a typed code is read (challenge/challenge_code.h). A good one different from the
// level's own is used (LevelCode::Use), the typed name is stored as Play would store it, and
// the level is built again from the code (A::Replay(0)); the menu then shows the code's set and
// level. A bad one shows its error instead of the info line and changes nothing; an empty field
// changes nothing.
// Info line: "Code HX7K2P: Division facts, level 3" after a code; with "my mistakes" chosen,
// how many there are (or that Mixed plays until there are some); otherwise "This level's
// code: HX7K2P".
//
// Depends on: core/mb.h, core/a.h, core/game_controller.h, core/extension_data.h,
// challenge (fact_sets, challenge_code, level_code, mistakes), platform/ui widgets.
#pragma once

#include "core/mb.h"

#include <optional>
#include <string>

namespace nb {

class Dropdown;
class InputField;
class Text;

class ChallengeMenu : public MB {
  public:
    Ref<Dropdown> sets;
    Ref<InputField> code;
    Ref<InputField> name;
    Ref<Text> info;
    Ref<Text> error;

    void Choose(int set);
    void UseTyped();
    void ShowInfo();

    void OnStart() override;
    void OnFrame() override;

  private:
    void ShowError(const std::string& text);
    std::optional<std::string> seenName_; // GameController::PlayerName as last shown
};

} // namespace nb
