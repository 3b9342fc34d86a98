// Fact sets: what the equations practise, each a generated list of facts, easier ones first.
//
//   const std::vector<Fact>& facts = GeneratedFacts(FactSet::Times2to5);   // "2 × 1 = ?" …
//   std::vector<Fact> now = FactsOf(FactSet::Mistakes);   // the stored mistakes, at least 16
//   FactSetName(FactSet::Add10) == "add10";  FactSetTitle(FactSet::Add10) == "Addition within 10"
//   std::optional<FactSet> set = FactSetNamed("division");
//
// A fact is an equation as printed, with "?" where the answer slot stands, and the digit 0..9
// that fills the slot: "2 + 3 = ?" (slot last), "3 × ? = 12" (slot in the middle), "? + 4 = 7"
// (slot first). Its printed text with the answer in place of "?" is a true equation.
//
// The sets, by their stored value (Data::FactSet, also the order of the choosers):
//   0 Mixed       the game's 24 designed equations, one operation before two ("1 + 1 = ?")
//   1 Add10       addition within 10 ("3 + 4 = ?", "6 + ? = 9", "? + 2 = 8")
//   2 Sub10       subtraction within 10 ("9 - 5 = ?", "8 - ? = 3", "? - 4 = 2")
//   3 AddSub20    adding and subtracting across ten, up to 18 ("7 + ? = 15", "13 - 6 = ?")
//   4 Times2to5   times tables 2 to 5 ("3 × ? = 12", "? × 4 = 20")
//   5 Times6to9   times tables 6 to 9 ("7 × ? = 56", "? × 8 = 48")
//   6 Division    division facts ("42 ÷ 6 = ?", "56 ÷ ? = 8", "? ÷ 3 = 2")
//   7 Mistakes    "my mistakes": the equations answered wrongly of late (challenge/mistakes.h)
// A value outside 0..7 (a damaged store) reads as Mixed.
//
// Order, easier first (the first levels play a set's first templates in order), by the shape of
// each fact (ShapeOf: the smallest number it shows, the largest number in it with the answer,
// its operation, the slot's form):
//   Add10, Sub10, Times2to5, Times6to9, Division   family by family, the family being the
//       smallest number shown (adding 1, then 2 …; the table of 6, then of 7 …), and within a
//       family by the largest number, then the form (slot last, middle, first);
//   AddSub20   every addend is hard across ten: adding before taking away, then by the largest
//       number (the sum, the minuend), then the form;
//   Mixed      its designed order: one operation before two;
//   Mistakes   by the largest number, the operation, the form, repeated in that order until
//       there are 16 (the least the challenge draws from); with none stored, Mixed.
//
// Depends on: challenge/mistakes.h (the stored mistakes), the standard library.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nb {

enum class FactSet : int32_t {
    Mixed = 0,
    Add10 = 1,
    Sub10 = 2,
    AddSub20 = 3,
    Times2to5 = 4,
    Times6to9 = 5,
    Division = 6,
    Mistakes = 7,
};
inline constexpr int kFactSetCount = 8;
// The sets a challenge code can name: all but Mistakes, which differ from player to player.
inline constexpr int kSharedFactSetCount = 7;
// The least number of templates the challenge draws from.
inline constexpr size_t kMinFacts = 16;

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

// A stored value as a set; Mixed for a value that names none.
FactSet AsFactSet(int value);
// "mixed", "add10", "sub10", "addsub20", "times2-5", "times6-9", "division", "mistakes".
const char* FactSetName(FactSet set);
std::optional<FactSet> FactSetNamed(std::string_view name);
// What the choosers show: "Mixed", "Addition within 10" … "My mistakes".
const char* FactSetTitle(FactSet set);

// The facts of a generated set (Mixed for Mistakes), built once.
const std::vector<Fact>& GeneratedFacts(FactSet set);
// What a level of `set` plays now: the generated facts, or the stored mistakes.
std::vector<Fact> FactsOf(FactSet set);

} // namespace nb
