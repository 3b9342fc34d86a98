#include "challenge/fact_sets.h"

#include "challenge/mistakes.h"
#include "core/extension_data.h"
#include "platform/prefs.h"

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <string>
#include <tuple>

namespace nb {

namespace {

// Before, After and ShapeOf look for this mark, but the builders below and Mixed write it out as a
// literal, so the two must change together.
constexpr std::string_view kSlot = "?";

std::string Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

std::string N(int value) { return std::to_string(value); }

// The three forms of "a op b = r", the slot on the result, on b or on a.
Fact SlotLast(int a, const char* op, int b, int r) { return {N(a) + " " + op + " " + N(b) + " = ?", r}; }
Fact SlotMiddle(int a, const char* op, int b, int r) { return {N(a) + " " + op + " ? = " + N(r), b}; }
// op has to become a std::string first, since "? " + op would add two pointers.
Fact SlotFirst(int a, const char* op, int b, int r) {
    return {"? " + std::string(op) + " " + N(b) + " = " + N(r), a};
}

// Every answer a digit: the blocks show 0..9.
bool Digit(int value) { return value >= 0 && value <= 9; }

std::vector<Fact> Mixed() {
    // One operation first, then two; every digit is an answer among the first sixteen.
    return {
        {"1 + 1 = ?", 2},      {"2 + 3 = ?", 5},      {"4 + 4 = ?", 8},       {"5 - 2 = ?", 3},
        {"3 + 6 = ?", 9},      {"9 - 5 = ?", 4},      {"8 - 1 = ?", 7},       {"7 - 7 = ?", 0},
        {"2 × 3 = ?", 6},      {"10 - 9 = ?", 1},     {"3 × 3 = ?", 9},       {"12 - 9 = ?", 3},
        {"15 - 7 = ?", 8},     {"18 ÷ 3 = ?", 6},     {"14 ÷ 2 = ?", 7},      {"16 - 11 = ?", 5},
        {"2 + 3 × 2 = ?", 8},  {"4 × 2 - 3 = ?", 5},  {"20 ÷ 4 + 4 = ?", 9},  {"6 × 7 - 40 = ?", 2},
        {"9 × 9 - 80 = ?", 1}, {"36 ÷ 6 - 6 = ?", 0}, {"(7 + 8) ÷ 5 = ?", 3}, {"(13 - 5) ÷ 2 = ?", 4},
    };
}

// Sums of two addends 1..9 up to 10: the sum while it is a digit, and a missing addend.
std::vector<Fact> Add10() {
    std::vector<Fact> facts;
    for (int a = 1; a <= 9; ++a)
        for (int b = 1; a + b <= 10; ++b) {
            // A sum of 10 cannot be asked for: 4 and 6 give "4 + ? = 10" and "? + 4 = 10", but not
            // "4 + 6 = ?".
            if (Digit(a + b)) facts.push_back(SlotLast(a, "+", b, a + b));
            facts.push_back(SlotMiddle(a, "+", b, a + b));
            facts.push_back(SlotFirst(b, "+", a, a + b));
        }
    return facts;
}

std::vector<Fact> Sub10() {
    std::vector<Fact> facts;
    for (int a = 1; a <= 10; ++a)
        for (int b = 1; b <= a; ++b) {
            facts.push_back(SlotLast(a, "-", b, a - b));
            if (a == b) continue; // "7 - ? = 0" asks for what it shows
            if (Digit(b)) facts.push_back(SlotMiddle(a, "-", b, a - b));
            if (Digit(a)) facts.push_back(SlotFirst(a, "-", b, a - b));
        }
    return facts;
}

// Across ten: sums 11..18 of two digits, and the subtractions that undo them.
std::vector<Fact> AddSub20() {
    std::vector<Fact> facts;
    // b starts at 11 - a, so a = 2 allows just b = 9 and the smallest sum is 11. The answers are a
    // or b, both within 2..9, so no Digit check is needed.
    for (int a = 2; a <= 9; ++a)
        for (int b = 11 - a; b <= 9; ++b) {
            facts.push_back(SlotMiddle(a, "+", b, a + b));
            facts.push_back(SlotFirst(b, "+", a, a + b));
            facts.push_back(SlotLast(a + b, "-", b, a));
            facts.push_back(SlotMiddle(a + b, "-", b, a));
        }
    return facts;
}

// The table of each factor in [from, to], by 1..9: the missing factor, in the middle and first,
// and the product itself while it is a digit.
std::vector<Fact> Times(int from, int to) {
    std::vector<Fact> facts;
    for (int t = from; t <= to; ++t)
        for (int k = 1; k <= 9; ++k) {
            if (Digit(t * k)) facts.push_back(SlotLast(t, "×", k, t * k));
            facts.push_back(SlotMiddle(t, "×", k, t * k));
            facts.push_back(SlotFirst(k, "×", t, t * k));
        }
    return facts;
}

// The tables 2..9 read backwards, each showing its table: the quotient in two forms ("42 ÷ 6 = ?",
// "42 ÷ ? = 6"), and the dividend while it is a digit ("? ÷ 3 = 2").
std::vector<Fact> Division() {
    std::vector<Fact> facts;
    for (int t = 2; t <= 9; ++t)
        for (int k = 1; k <= 9; ++k) {
            // Both quotient forms show t and ask for k: t = 6, k = 7 gives "42 ÷ 6 = ?" and "42 ÷
            // ? = 6", each answered by 7.
            facts.push_back(SlotLast(t * k, "÷", t, k));
            facts.push_back(SlotMiddle(t * k, "÷", k, t));
            if (Digit(t * k)) facts.push_back(SlotFirst(t * k, "÷", t, k));
        }
    return facts;
}

template <class Key> void SortBy(std::vector<Fact>& facts, Key key) {
    // Stable, so facts with equal keys keep the order they came in.
    std::stable_sort(facts.begin(), facts.end(),
                     [&](const Fact& a, const Fact& b) { return key(a) < key(b); });
}

// Family by family (the smallest number shown: adding 1, the table of 6 …), smaller ones first.
void SortByFamily(std::vector<Fact>& facts) {
    // The answer does not count as a number shown: "6 × ? = 12" has the key (6, 12, 1) and belongs
    // to 6, not 2, while "6 × 1 = ?" has (1, 6, 0) and comes earlier.
    SortBy(facts, [](const Fact& f) {
        const FactShape s = ShapeOf(f);
        return std::tuple(s.smallest, s.largest, s.form);
    });
}

std::vector<Fact> FamilyOrder(std::vector<Fact> facts) {
    SortByFamily(facts);
    return facts;
}

std::vector<Fact> Add10Set() { return FamilyOrder(Add10()); }
std::vector<Fact> Sub10Set() { return FamilyOrder(Sub10()); }
std::vector<Fact> AddSub20Set() {
    std::vector<Fact> facts = AddSub20();
    // Across ten every addend is hard; adding comes before taking away, small sums first.
    SortBy(facts, [](const Fact& f) {
        const FactShape s = ShapeOf(f);
        return std::tuple(s.operation, s.largest, s.form);
    });
    return facts;
}
// The tables by 2..9 first, family by family; the facts of 1 (6 × 1, 6 × ? = 6) after them, as
// they practise no table.
std::vector<Fact> TablesFirst(std::vector<Fact> facts) {
    const auto ofOne = std::stable_partition(facts.begin(), facts.end(), [](const Fact& f) {
        return ShapeOf(f).smallest != 1 && f.answer != 1;
    });
    std::vector<Fact> tables(facts.begin(), ofOne), ones(ofOne, facts.end());
    tables = FamilyOrder(std::move(tables));
    for (const Fact& f : FamilyOrder(std::move(ones)))
        tables.push_back(f);
    return tables;
}
std::vector<Fact> Times2to5Set() { return TablesFirst(Times(2, 5)); }
std::vector<Fact> Times6to9Set() { return TablesFirst(Times(6, 9)); }
std::vector<Fact> DivisionSet() { return FamilyOrder(Division()); }

// The stored mistakes, easier first, repeated up to the least a level draws from; mixed
// without any. A single one alternates with mixed's, so that it never comes twice in a row.
std::vector<Fact> MistakesSet() {
    std::vector<Fact> mistakes;
    for (const Mistake& m : Mistakes::Load())
        mistakes.push_back(m.fact);
    if (mistakes.empty()) return Mixed();
    SortBy(mistakes, [](const Fact& f) {
        const FactShape s = ShapeOf(f);
        return std::tuple(s.largest, s.operation, s.form);
    });
    std::vector<Fact> others = Mixed();
    std::erase(others, mistakes.front());
    std::vector<Fact> facts;
    for (size_t round = 0; facts.size() < kMinFacts; ++round) {
        facts.insert(facts.end(), mistakes.begin(), mistakes.end());
        if (mistakes.size() == 1) facts.push_back(others[round % others.size()]);
    }
    return facts;
}

// Append new rows at the end: a shared row's place among the shared rows is its code number.
constexpr std::array kRows{
    FactSetRow{kMixedSet, "Mixed", Mixed, true, kMinFacts},
    FactSetRow{"add10", "Addition within 10", Add10Set, true, kMinFacts},
    FactSetRow{"sub10", "Subtraction within 10", Sub10Set, true, kMinFacts},
    FactSetRow{"addsub20", "Add and subtract within 20", AddSub20Set, true, kMinFacts},
    FactSetRow{"times2-5", "Times tables 2-5", Times2to5Set, true, kMinFacts},
    FactSetRow{"times6-9", "Times tables 6-9", Times6to9Set, true, kMinFacts},
    FactSetRow{"division", "Division facts", DivisionSet, true, kMinFacts},
    FactSetRow{kMistakesSet, "My mistakes", MistakesSet, false, kMinFacts},
};
static_assert(std::ranges::all_of(kRows, [](const FactSetRow& r) { return r.minFacts >= kMinFacts; }),
              "a level draws from at least kMinFacts templates");

// What Data::FactSet held before it held ids: a row's number in the first table.
constexpr std::array<std::string_view, 8> kNumberedSets{kMixedSet,  "add10",    "sub10",    "addsub20",
                                                        "times2-5", "times6-9", "division", kMistakesSet};

} // namespace

// With no slot in the text, find gives npos and the whole text counts as standing before it; After
// is then empty.
std::string Fact::Before() const { return Trim(std::string_view(printed).substr(0, printed.find(kSlot))); }

std::string Fact::After() const {
    const size_t slot = printed.find(kSlot);
    return slot == std::string::npos ? std::string()
                                     : Trim(std::string_view(printed).substr(slot + kSlot.size()));
}

FactShape ShapeOf(const Fact& fact) {
    // The largest starts at the answer, so the answer counts there though it is not printed. "3 ×
    // ? = 12" with answer 4 gives smallest 3, largest 12, operation 2, form 1.
    FactShape shape{std::numeric_limits<int>::max(), fact.answer, 0, 0};
    const std::string& text = fact.printed;
    for (size_t i = 0; i < text.size();) {
        if (text[i] < '0' || text[i] > '9') {
            ++i;
            continue;
        }
        int number = 0;
        // The cap keeps number * 10 within an int however long the run of digits is; anything
        // larger reads as 1,000,000.
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
            number = std::min(number * 10 + (text[i] - '0'), 1'000'000);
        shape.smallest = std::min(shape.smallest, number);
        shape.largest = std::max(shape.largest, number);
    }
    if (shape.smallest == std::numeric_limits<int>::max()) shape.smallest = fact.answer;
    // A later match overwrites an earlier one, so the highest rank wins: "20 ÷ 4 + 4 = ?" gives 3.
    // Text with no operation keeps 0, the same as addition.
    const std::array<std::string_view, 4> ranked{"+", "-", "×", "÷"};
    for (int rank = 0; rank < int(ranked.size()); ++rank)
        if (text.find(ranked[size_t(rank)]) != std::string::npos) shape.operation = rank;
    // Form 1 is also what text without a slot gets.
    shape.form = text.starts_with(kSlot) ? 2 : text.ends_with(kSlot) ? 0 : 1;
    return shape;
}

std::span<const FactSetRow> FactSets() { return kRows; }

const FactSetRow* FindFactSet(std::string_view id) {
    for (const FactSetRow& row : kRows)
        if (row.id == id) return &row;
    return nullptr;
}

const FactSetRow& FactSetOf(std::string_view id) {
    const FactSetRow* row = FindFactSet(id);
    return row ? *row : kRows.front();
}

size_t FactSetIndex(std::string_view id) { return size_t(&FactSetOf(id) - kRows.data()); }

std::vector<Fact> FactsOf(std::string_view id) {
    const FactSetRow& row = FactSetOf(id);
    if (!row.shared) return row.facts();
    static std::map<std::string_view, std::vector<Fact>> built;
    auto it = built.find(row.id);
    if (it == built.end()) it = built.emplace(row.id, row.facts()).first;
    return it->second;
}

std::string StoredFactSet() {
    const std::string key = DataName(Data::FactSet);
    // A number is read by the int getter only; an id, by the string getter only.
    constexpr int kNoNumber = std::numeric_limits<int>::min();
    if (const int number = Prefs::GetInt(key, kNoNumber); number != kNoNumber) {
        const std::string_view id =
            number >= 0 && size_t(number) < kNumberedSets.size() ? kNumberedSets[size_t(number)] : kMixedSet;
        ExtensionData::Set(Data::FactSet, std::string(id));
    }
    return std::string(FactSetOf(ExtensionData::Get<std::string>(Data::FactSet)).id);
}

} // namespace nb
