/*
 * Keeps the fact-set chooser, the name field and the info line in step with GameController's
 * FactSet and PlayerName, and turns a typed code into a new level. The player's edits arrive
 * through the widget callbacks that OnStart sets up, while OnFrame polls for changes made
 * elsewhere. ShowInfo builds its line afresh from the current state and hides an earlier error.
 */
#include "ui/challenge_menu.h"

#include "challenge/challenge_code.h"
#include "challenge/fact_sets.h"
#include "challenge/level_code.h"
#include "challenge/mistakes.h"
#include "core/a.h"
#include "core/extension_data.h"
#include "core/game_controller.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"

#include <string>

namespace nb {

void ChallengeMenu::OnStart() {
    if (sets) {
        // Set silently, before subscribing: opening the menu must not run Choose, which would
        // store the set as if it had been picked.
        sets->SetValueWithoutNotify(int(FactSetIndex(GameController::FactSet)));
        sets->onValueChanged.Subscribe(this, [this](int set) { Choose(set); });
    }
    if (code) code->onEndEdit.Subscribe(this, [this](const std::string&) { UseTyped(); });
    ShowInfo();
}

void ChallengeMenu::OnFrame() {
    // A name set elsewhere (the settings panel) shows in the name field, which Play stores.
    if (!seenName_) {
        seenName_ = GameController::PlayerName;
    } else if (*seenName_ != GameController::PlayerName) {
        seenName_ = GameController::PlayerName;
        // A field being edited keeps its text. seenName_ has already moved on, so this change is
        // not tried again once the focus leaves.
        if (name && !name->isFocused()) name->SetTextWithoutNotify(GameController::PlayerName);
    }
    const int shown = int(FactSetIndex(GameController::FactSet));
    if (!sets || sets->value() == shown) return;
    sets->SetValueWithoutNotify(shown);
    ShowInfo();
}

void ChallengeMenu::Choose(int set) {
    const std::span<const FactSetRow> rows = FactSets();
    // A negative index becomes a huge size_t, so -1 picks row 0, as does an index past the end.
    GameController::FactSet = rows[size_t(set) < rows.size() ? size_t(set) : 0].id;
    ExtensionData::Set(Data::FactSet, GameController::FactSet);
    ShowInfo();
}

void ChallengeMenu::UseTyped() {
    if (!code || code->text().empty()) return;
    const DecodedCode read = DecodeCode(code->text());
    if (!read.code) return ShowError(read.error);
    // Compares the code encoded again, not the typed text, so another spelling that decodes to the
    // same code also counts as this level.
    if (EncodeCode(*read.code) == LevelCode::Current()) return ShowInfo(); // already this level
    // The name is stored and the code put in use before the replay, because the level is built
    // again from them.
    if (name) ExtensionData::Set(Data::PlayerName, name->text());
    LevelCode::Use(*read.code);
    A::Replay(0);
}

void ChallengeMenu::ShowInfo() {
    if (error) error->sceneObject()->SetActive(false);
    if (!info) return;
    info->sceneObject()->SetActive(true);
    const FactSetRow& set = FactSetOf(GameController::FactSet);
    const std::string current = LevelCode::Current();
    if (set.id == kMistakesSet) {
        const size_t count = Mistakes::Load().size();
        info->text = count == 0 ? "No mistakes yet: Mixed until you make some"
                                : std::to_string(count) + (count == 1 ? " equation" : " equations") +
                                      " to practise again";
    } else if (LevelCode::FromCode() && !current.empty()) {
        info->text = "Code " + current + ": " + std::string(set.title) + ", level " +
                     std::to_string(GameController::Level) + (GameController::IsCalm ? ", calm" : "");
    } else {
        info->text = current.empty() ? "" : "This level's code: " + current;
    }
}

void ChallengeMenu::ShowError(const std::string& text) {
    if (info) info->sceneObject()->SetActive(false);
    if (!error) return;
    error->sceneObject()->SetActive(true);
    error->text = text;
}

} // namespace nb
