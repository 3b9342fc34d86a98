/*
 * Keeps the missed equations as text in the extension data and changes them by whole passes of
 * load, edit and save, so no list stays in memory between events. The recorder turns a wrong drop
 * or a fired action into such a pass. The order of the list carries meaning: the end is the most
 * recent, which is why trimming cuts from the front.
 */
#include "challenge/mistakes.h"

#include "challenge/answer.h"
#include "challenge/chose_controller.h"
#include "core/board.h"
#include "core/extension_data.h"

#include <algorithm>
#include <sstream>

namespace nb {

namespace {

std::vector<Mistake>::iterator Find(std::vector<Mistake>& list, const Fact& fact) {
    return std::find_if(list.begin(), list.end(), [&](const Mistake& m) { return m.fact == fact; });
}

// "<run> <answer> <printed>", or nothing when the line does not read so.
std::optional<Mistake> ParseLine(const std::string& line) {
    // The fixed offsets rely on the run and the answer being one character each: in "0 4 3 × ? =
    // 12" index 0 is the run, index 2 the answer, and the equation starts at index 4. The size is
    // tested first so that these indexes exist.
    if (line.size() < 5 || line[1] != ' ' || line[3] != ' ') return std::nullopt;
    const int run = line[0] - '0', answer = line[2] - '0';
    if (run < 0 || run >= Mistakes::kRunToLeave || answer < 0 || answer > 9) return std::nullopt;
    Mistake m{{line.substr(4), answer}, run};
    if (m.fact.printed.find('?') == std::string::npos) return std::nullopt;
    return m;
}

} // namespace

void Mistakes::RecordWrong(std::vector<Mistake>& list, const Fact& fact) {
    if (auto it = Find(list, fact); it != list.end()) list.erase(it);
    list.push_back({fact, 0});
    // With 51 entries, end minus 50 is the second one, so just the oldest goes.
    if (list.size() > kKept) list.erase(list.begin(), list.end() - kKept);
}

void Mistakes::RecordAnswered(std::vector<Mistake>& list, const Fact& fact, bool clean) {
    auto it = Find(list, fact);
    if (it == list.end() || !clean) return;
    // With kRunToLeave at 2, the first clean answer turns run 0 into 1 and the second removes the
    // entry. A kept run is therefore 0 or 1, the range ParseLine accepts.
    if (++it->run >= kRunToLeave) list.erase(it);
}

std::vector<Mistake> Mistakes::Parse(const std::string& stored) {
    std::vector<Mistake> list;
    std::istringstream lines(stored);
    for (std::string line; std::getline(lines, line);)
        if (std::optional<Mistake> m = ParseLine(line); m && Find(list, m->fact) == list.end())
            list.push_back(*m);
    if (list.size() > kKept) list.erase(list.begin(), list.end() - kKept);
    return list;
}

std::string Mistakes::Format(const std::vector<Mistake>& list) {
    std::string text;
    for (const Mistake& m : list)
        text += std::to_string(m.run) + " " + std::to_string(m.fact.answer) + " " + m.fact.printed + "\n";
    return text;
}

std::vector<Mistake> Mistakes::Load() { return Parse(ExtensionData::Get<std::string>(Data::Mistakes)); }

void Mistakes::Save(const std::vector<Mistake>& list) { ExtensionData::Set(Data::Mistakes, Format(list)); }

void Mistakes::Wrong(const Fact& fact) {
    std::vector<Mistake> list = Load();
    RecordWrong(list, fact);
    Save(list);
}

void Mistakes::Answered(const Fact& fact, bool clean) {
    std::vector<Mistake> list = Load();
    const std::vector<Mistake> before = list;
    RecordAnswered(list, fact, clean);
    // An answer to an unlisted equation, or one after a wrong drop, leaves the list equal and the
    // store unwritten.
    if (list != before) Save(list);
}

// ------------------------------------------------------------------------------- recorder
void MistakeRecorder::OnEnable() { Answer::OnWrongDrop.Subscribe(this, &MistakeRecorder::OnWrongDrop); }

void MistakeRecorder::OnDisable() { Answer::OnWrongDrop.Unsubscribe(this, &MistakeRecorder::OnWrongDrop); }

void MistakeRecorder::OnStart() {
    if (Board* board = FindObjectOfType<Board>())
        board->OnblockDestroyed.Subscribe(this, &MistakeRecorder::OnFired);
}

void MistakeRecorder::OnWrongDrop(Answer* slot, int) {
    if (slot && !slot->printed.empty()) Mistakes::Wrong({slot->printed, slot->answer});
}

void MistakeRecorder::OnFired(Board*, const GemMatchEventArgs&) {
    ChoseController* chose = FindObjectOfType<ChoseController>();
    Answer* slot = chose ? chose->answer.get() : nullptr;
    // The controller may still hold the same slot when the board fires again; comparing with the
    // last one keeps a single showing from counting twice towards kRunToLeave.
    if (!slot || slot == answered || slot->printed.empty()) return;
    answered = slot;
    Mistakes::Answered({slot->printed, slot->answer}, slot->wrongDrops == 0);
}

} // namespace nb
