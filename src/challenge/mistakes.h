// Mistakes: "my mistakes", the equations the player answered wrongly of late, stored under
// Data::Mistakes, and the recorder that keeps the list while a level is played.
//
//   Mistakes::Wrong({"3 × ? = 12", 4});            // a wrong block dropped on its slot
//   Mistakes::Answered({"3 × ? = 12", 4}, true);   // answered, with no wrong drop first
//   for (const Mistake& m : Mistakes::Load()) …     // oldest first
//   scene->AddComponent<MistakeRecorder>();         // hears the wrong drops and the answers
//
// The rules (RecordWrong, RecordAnswered act on a list; Wrong and Answered load, apply, store):
//  - a wrong drop puts the equation last (the most recent), with its run of right answers at 0;
//    an equation is listed once; beyond kKept the oldest leave;
//  - an equation answered with no wrong drop on it first adds one to its run; at kRunToLeave in
//    a row it leaves the list. An answer after a wrong drop on the same equation is no such
//    answer: the wrong drop has set the run to 0, and this answer does not count.
//  - equations that are not listed are not affected by answers.
// Stored form: one line per equation, oldest first, "<run> <answer> <printed>" ("0 4 3 × ? = 12").
// A line that does not read so (a run outside 0..kRunToLeave - 1, an answer that is not one
// digit, a text without "?") is skipped, so a damaged store loses those lines and nothing else.
//
// MistakeRecorder (one in the scene): Answer::OnWrongDrop records the slot's equation; the
// board's fired action (the right block has settled) records the slot ChoseController filled,
// clean when that slot saw no wrong drop, once per slot. Slots without a printed text (test
// templates) are not recorded.
//
// Depends on: challenge/fact_sets.h (Fact), challenge/answer.h, challenge/chose_controller.h,
// core/board.h, core/extension_data.h, core/mb.h.
#pragma once

#include "challenge/fact_sets.h"
#include "core/gem_match_event_args.h"
#include "core/mb.h"

#include <string>
#include <vector>

namespace nb {

class Answer;
class Board;

struct Mistake {
    Fact fact;
    int run = 0; // right answers in a row since the last wrong one
    friend bool operator==(const Mistake&, const Mistake&) = default;
};

struct Mistakes {
    static constexpr size_t kKept = 50;
    static constexpr int kRunToLeave = 2;

    static void RecordWrong(std::vector<Mistake>& list, const Fact& fact);
    static void RecordAnswered(std::vector<Mistake>& list, const Fact& fact, bool clean);

    static std::vector<Mistake> Parse(const std::string& stored);
    static std::string Format(const std::vector<Mistake>& list);

    static std::vector<Mistake> Load();
    static void Save(const std::vector<Mistake>& list);
    static void Wrong(const Fact& fact);
    static void Answered(const Fact& fact, bool clean);
};

class MistakeRecorder : public MB {
  public:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

  private:
    void OnWrongDrop(Answer* slot, int number);
    void OnFired(Board* board, const GemMatchEventArgs& e);

    Ref<Answer> answered; // the slot last recorded as answered: one answer per showing
};

} // namespace nb
