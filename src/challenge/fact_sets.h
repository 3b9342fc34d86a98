// Fact sets: what the equations practise, each a generated list of facts, easier ones first.
//
//   std::vector<Fact> facts = FactsOf("times2-5");      // "2 × 2 = ?" …, easier first
//   const FactSetRow& set = FactSetOf("add10");         // set.title == "Addition within 10"
//   for (const FactSetRow& row : FactSets()) …          // the choosers' order
//
// A fact is an equation as printed, with "?" where the answer slot stands, and the digit 0..9
// that fills the slot: "2 + 3 = ?" (slot last), "3 × ? = 12" (slot in the middle), "? + 4 = 7"
// (slot first). Its printed text with the answer in place of "?" is a true equation.
//
// The sets are the rows of one table (FactSets), each with a stable text id: the value stored
// under Data::FactSet and the name --set takes. A new set is one row. The rows:
//   mixed      the game's 24 designed equations, one operation before two ("1 + 1 = ?")
//   add10      addition within 10 ("3 + 4 = ?", "6 + ? = 9", "? + 2 = 8")
//   sub10      subtraction within 10 ("9 - 5 = ?", "8 - ? = 3", "? - 4 = 2")
//   addsub20   adding and subtracting across ten, up to 18 ("7 + ? = 15", "13 - 6 = ?")
//   times2-5   times tables 2 to 5 ("3 × ? = 12", "? × 4 = 20")
//   times6-9   times tables 6 to 9 ("7 × ? = 56", "? × 8 = 48")
//   division   division facts ("42 ÷ 6 = ?", "56 ÷ ? = 8", "? ÷ 3 = 2")
//   mistakes   "my mistakes": the equations answered wrongly of late (challenge/mistakes.h)
// An id no row has (a damaged store) reads as mixed. Rows are only ever appended: a shared
// row's place among the shared rows is its number in challenge codes (challenge_code.h), so
// that a printed code keeps its meaning.
//
// Before the store kept ids it kept numbers, 0 mixed .. 7 mistakes in the order above.
// StoredFactSet reads such a number as its id and stores the id in its place, once.
//
// Order, easier first (the first levels play a set's first templates in order), by the shape of
// each fact (ShapeOf: the smallest number it shows, the largest number in it with the answer,
// its operation, the slot's form):
//   add10, sub10, division   family by family, the family being the smallest number shown
//       (adding 1, then 2 …), and within a family by the largest number, then the form (slot
//       last, middle, first);
//   times2-5, times6-9   the same, the family being the table ("2 × 3 = ?" is of 2), with the
//       facts of 1 ("6 × 1 = ?", "6 × ? = 6") after all the tables: a set opens with the
//       tables it names, by 2 or more;
//   addsub20   every addend is hard across ten: adding before taking away, then by the largest
//       number (the sum, the minuend), then the form;
//   mixed      its designed order: one operation before two;
//   mistakes   by the largest number, the operation, the form, repeated in that order until
//       there are 16 (the least the challenge draws from); a single one alternates with mixed's
//       equations; with none stored, mixed.
// No set lists one equation twice in a row (and MathCompiler never asks one twice in a row).
//
// Depends on: challenge/mistakes.h (the stored mistakes), core/extension_data.h, platform/prefs.h.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace nb {

// The least number of templates the challenge draws from.
inline constexpr size_t kMinFacts = 16;
// The default set, and what an unknown id reads as.
inline constexpr std::string_view kMixedSet = "mixed";
inline constexpr std::string_view kMistakesSet = "mistakes";

struct Fact {
    std::string printed; // "3 × ? = 12"
    int answer = 0;      // 4

    std::string Before() const; // the text left of the slot ("3 ×"); empty when the slot is first
    std::string After() const;  // the text right of it ("= 12"); empty when the slot is last
    friend bool operator==(const Fact&, const Fact&) = default;
};

// What the order reads of a fact: the smallest number printed, the largest number in the
// equation (the answer counts), its operation (+ 0, - 1, × 2, ÷ 3; the highest of two) and the
// slot's form (last 0, middle 1, first 2).
struct FactShape {
    int smallest, largest, operation, form;
};
FactShape ShapeOf(const Fact& fact);

// One row of the table.
struct FactSetRow {
    std::string_view id;          // stable: stored, typed after --set; never renamed
    std::string_view title;       // what the choosers show: "Addition within 10"
    std::vector<Fact> (*facts)(); // what a level of the set plays now, easier first
    bool shared;                  // the same for every player, so a challenge code can name it
    size_t minFacts;              // the least `facts` gives; never below kMinFacts
};

// Every row, in the choosers' order (which is also the order rows were added in).
std::span<const FactSetRow> FactSets();
// The row of `id`, or nullptr when no row has it.
const FactSetRow* FindFactSet(std::string_view id);
// The row of `id`, or mixed's for an id no row has.
const FactSetRow& FactSetOf(std::string_view id);
// The row's place in FactSets(): what a chooser's index means.
size_t FactSetIndex(std::string_view id);

// What a level of the set plays now (FactSetOf(id).facts()); a shared set's are built once.
std::vector<Fact> FactsOf(std::string_view id);

// The set stored under Data::FactSet, as a row's id; a number stored by an older game is read
// as its set and the id written in its place.
std::string StoredFactSet();

} // namespace nb
