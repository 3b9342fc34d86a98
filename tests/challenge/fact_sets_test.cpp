/*
 * Checks the equation sets a player can practise: their facts must be true with a single one-digit
 * solution, easier facts must come first, and a stored choice or stored mistakes must lead to the
 * right list. EquationReader puts an answer into the slot and gives the two sides to compare,
 * while Read boils a fact down to a Shape whose order keys are compared between neighbours in a
 * list. Tests that use the store run in the FactSetsTest fixture; those on fixed sets need no data
 * folder and are plain tests.
 */
#include "challenge/fact_sets.h"

#include "challenge/mistakes.h"
#include "core/extension_data.h"
#include "platform/data_dir.h"
#include "platform/prefs.h"
#include "support/equation_reader.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <tuple>

namespace nb {
namespace {

using test::EquationReader;

// What the order of a set reads, from the printed text alone.
struct Shape {
    // The operation runs from 0 to 3 in the order + - × ÷, and the form from 0 to 2: the slot at
    // the end, in the middle, at the start. "6 × ? = 12" gives smallest 6, largest 12, operation
    // 2, form 1, answer 2.
    int smallest, largest, operation, form, answer;
};
Shape Read(const Fact& fact) {
    EquationReader reader(fact.printed, fact.answer);
    reader.Sides();
    Shape shape{};
    shape.answer = fact.answer;
    shape.smallest = *std::min_element(reader.numbers().begin(), reader.numbers().end());
    // The answer counts here because it may be the largest number and yet not be printed: "2 + 3 =
    // ?" has 5 as its largest. The smallest leaves it out, so "6 × ? = 12" stays in the table of
    // 6.
    shape.largest =
        std::max(fact.answer, *std::max_element(reader.numbers().begin(), reader.numbers().end()));
    for (auto [sign, rank] : {std::pair{"+", 0}, {"-", 1}, {"×", 2}, {"÷", 3}})
        if (fact.printed.find(sign) != std::string::npos) shape.operation = std::max(shape.operation, rank);
    shape.form = fact.printed.starts_with("?") ? 2 : fact.printed.ends_with("?") ? 0 : 1;
    return shape;
}

using OrderKey = std::function<std::tuple<int, int, int>(const Shape&)>;
// Tuples compare from left to right, so the form only orders facts of equal smallest and largest:
// "1 + 1 = ?" is (1, 2, 0) and comes before any fact with a larger number.
const OrderKey kByFamily = [](const Shape& s) { return std::tuple(s.smallest, s.largest, s.form); };
// The tables by 2 and more, family by family, then the facts of 1.
const OrderKey kTablesFirst = [](const Shape& s) {
    // False sorts before true, which puts the facts of 1 last. The answer is tested too, since "6
    // × ? = 6" hides its 1 from smallest. The form is at most 2, so times 4 leaves it room without
    // reaching the next largest: "2 × 2 = ?" gives 4 * 4 + 0 = 16.
    return std::tuple(s.smallest == 1 || s.answer == 1, s.smallest, s.largest * 4 + s.form);
};

// Each test plays in a data folder of its own: the mistakes set reads the store.
class FactSetsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = test::MakeTempFolder("nb_fact_sets_");
        DataDir::Set(dir);
    }
    void TearDown() override {
        // The store is closed while its folder still exists; only then is the folder removed.
        Prefs::Close();
        DataDir::Reset();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
};

// What holds for every row of the table, a row added later included.
TEST_F(FactSetsTest, EveryRowGivesEnoughTrueEquationsWithOneDigitAnswersAndAStableUniqueId) {
    std::set<std::string_view> ids, titles;
    ASSERT_FALSE(FactSets().empty());
    EXPECT_EQ(FactSets().front().id, kMixedSet) << "the default, and what damage reads as";
    for (const FactSetRow& row : FactSets()) {
        SCOPED_TRACE(row.id);
        EXPECT_TRUE(ids.insert(row.id).second) << "two rows with one id";
        EXPECT_TRUE(titles.insert(row.title).second) << "two rows with one title";
        EXPECT_EQ(row.id.find_first_of(" ,ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string_view::npos)
            << "typed after --set";
        // Addresses are compared, not contents: both lookups must lead to the row in the table
        // itself, not to a copy.
        EXPECT_EQ(FindFactSet(row.id), &row);
        EXPECT_EQ(&FactSets()[FactSetIndex(row.id)], &row);
        const std::vector<Fact> facts = row.facts();
        EXPECT_GE(row.minFacts, kMinFacts);
        ASSERT_GE(facts.size(), row.minFacts);
        // The facts are fetched a second time, so a set must give the same list in the same order
        // on each call.
        EXPECT_EQ(FactsOf(row.id), facts);
        std::set<std::string> texts;
        std::set<int> answersOfFirst16;
        for (size_t i = 0; i < facts.size(); ++i) {
            const Fact& fact = facts[i];
            SCOPED_TRACE(fact.printed);
            EquationReader reader(fact.printed, fact.answer);
            const auto [left, right] = reader.Sides();
            EXPECT_EQ(left, right);
            EXPECT_EQ(reader.slots(), 1);
            EXPECT_TRUE(fact.answer >= 0 && fact.answer <= 9) << "the blocks show one digit";
            // A list may repeat a fact if its row is not marked shared; the mistakes set, for one,
            // goes round its few facts several times.
            if (row.shared) {
                EXPECT_TRUE(texts.insert(fact.printed).second) << "listed twice";
            }
            // A true equation is not enough: "0 × ? = 0" holds for every digit, so a player could
            // give a right answer and be told it is wrong.
            for (int candidate = 0; candidate <= 9; ++candidate)
                if (candidate != fact.answer) {
                    const auto [l, r] = EquationReader(fact.printed, candidate).Sides();
                    EXPECT_NE(l, r) << "also solved by " << candidate;
                }
            if (i < kMinFacts) answersOfFirst16.insert(fact.answer);
            if (i > 0) {
                EXPECT_NE(fact, facts[i - 1]) << "twice in a row";
            }
        }
        // The first levels draw from the first 16 only: they must not ask for one digit over and
        // over (a heap has five blocks of each).
        EXPECT_GE(answersOfFirst16.size(), 6u);
    }
    EXPECT_EQ(FindFactSet("Add10"), nullptr);
    EXPECT_EQ(FindFactSet(""), nullptr);
    for (const char* damaged : {"", "Mixed", "times", "7"})
        EXPECT_EQ(FactSetOf(damaged).id, kMixedSet) << damaged;
}

TEST(FactSets, EachSetPractisesItsOperationsEasierFirst) {
    struct Case {
        std::string_view set;
        std::vector<int> operations; // those it uses
        // An empty function tests as false, which is how the loop below skips the comparison for
        // mixed.
        OrderKey order;              // non-decreasing along the list; none: the designed order
        const char* first;
    };
    // For addsub20 the operation leads the key, so all sums come before the differences. Its first
    // fact, "2 + ? = 11", has the key (0, 11, 1).
    const Case cases[] = {
        {"mixed", {0, 1, 2, 3}, nullptr, "1 + 1 = ?"},
        {"add10", {0}, kByFamily, "1 + 1 = ?"},
        {"sub10", {1}, kByFamily, "1 - 1 = ?"},
        {"addsub20",
         {0, 1},
         [](const Shape& s) { return std::tuple(s.operation, s.largest, s.form); },
         "2 + ? = 11"},
        {"times2-5", {2}, kTablesFirst, "2 × 2 = ?"},
        {"times6-9", {2}, kTablesFirst, "6 × ? = 12"},
        {"division", {3}, kByFamily, "? ÷ 2 = 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        ASSERT_NE(FindFactSet(c.set), nullptr);
        const std::vector<Fact> facts = FactsOf(c.set);
        EXPECT_EQ(facts.front().printed, c.first);
        std::set<int> operations;
        for (size_t i = 0; i < facts.size(); ++i) {
            operations.insert(Read(facts[i]).operation);
            if (c.order && i > 0) {
                EXPECT_LE(c.order(Read(facts[i - 1])), c.order(Read(facts[i]))) << facts[i - 1].printed;
            }
        }
        // Comparing whole sets catches an operation that is missing as well as one that does not
        // belong.
        EXPECT_EQ(operations, std::set<int>(c.operations.begin(), c.operations.end()));
    }
}

TEST(FactSets, TheSlotSplitsThePrintedTextIntoWhatStandsLeftAndRightOfIt) {
    struct Case {
        Fact fact;
        const char* before;
        const char* after;
    };
    for (const Case& c : {Case{{"2 + 3 = ?", 5}, "2 + 3 =", ""}, Case{{"3 × ? = 12", 4}, "3 ×", "= 12"},
                          Case{{"? + 4 = 7", 3}, "", "+ 4 = 7"}}) {
        EXPECT_EQ(c.fact.Before(), c.before) << c.fact.printed;
        // The space beside the slot belongs to neither part, and a slot at an end of the text
        // leaves that part empty.
        EXPECT_EQ(c.fact.After(), c.after) << c.fact.printed;
    }
}

TEST(FactSets, ATimesTableSetOpensWithTheTablesItNamesByTwoOrMore) {
    struct Case {
        std::string_view set;
        int from, to;
    };
    for (const Case& c : {Case{"times2-5", 2, 5}, Case{"times6-9", 6, 9}}) {
        const std::vector<Fact> facts = FactsOf(c.set);
        for (size_t i = 0; i < kMinFacts; ++i) {
            const Shape shape = Read(facts[i]);
            EXPECT_TRUE(shape.smallest >= c.from && shape.smallest <= c.to) << facts[i].printed;
            // The range check alone would let "6 × ? = 6" through, as its smallest printed number
            // is 6.
            EXPECT_NE(facts[i].answer, 1) << facts[i].printed;
        }
    }
}

// Before the store kept ids it kept the sets' numbers; those are read once and replaced.
TEST_F(FactSetsTest, ANumberStoredByAnOlderGameIsReadAsItsSetAndStoredAsItsId) {
    struct Case {
        int stored;
        const char* id;
    };
    // The pairs are written out rather than taken from the table's order, so moving a row must not
    // change what an old number means. Numbers outside 0 to 7 fall back to mixed.
    const Case cases[] = {{0, "mixed"},    {1, "add10"},    {2, "sub10"},    {3, "addsub20"},
                          {4, "times2-5"}, {5, "times6-9"}, {6, "division"}, {7, "mistakes"},
                          {8, "mixed"},    {-1, "mixed"},   {1000, "mixed"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Prefs::SetInt("FactSet", c.stored);
        EXPECT_EQ(StoredFactSet(), c.id);
        // The default -99 is none of the stored cases, so getting it back proves the number is
        // gone. The second read below then has only the id to go by.
        EXPECT_EQ(Prefs::GetInt("FactSet", -99), -99) << "no number is left";
        EXPECT_EQ(ExtensionData::Get<std::string>(Data::FactSet), c.id);
        EXPECT_EQ(StoredFactSet(), c.id) << "read again";
    }
    Prefs::DeleteKey("FactSet");
    EXPECT_EQ(StoredFactSet(), "mixed") << "nothing stored";
    Prefs::SetString("FactSet", "times");
    EXPECT_EQ(StoredFactSet(), "mixed") << "an id no row has";
    Prefs::SetString("FactSet", "division");
    EXPECT_EQ(StoredFactSet(), "division");
}

TEST_F(FactSetsTest, PlaysTheStoredMistakesEasierFirstAndAtLeastSixteenOrMixedWithoutAny) {
    EXPECT_EQ(FactsOf("mistakes"), FactsOf("mixed"));

    // They are stored in an order that is neither the expected one nor its reverse, so the list
    // must really be sorted to pass.
    const Fact hard{"7 × ? = 56", 8}, easy{"? + 2 = 5", 3}, middle{"12 - 9 = ?", 3};
    for (const Fact& f : {hard, easy, middle})
        Mistakes::Wrong(f);
    const std::vector<Fact> facts = FactsOf("mistakes");
    // Rounds are kept whole: five would give 15 facts, one short of sixteen, so a sixth makes 18.
    ASSERT_EQ(facts.size(), 18u) << "six rounds of the three";
    for (size_t i = 0; i < facts.size(); i += 3)
        EXPECT_EQ(std::vector<Fact>(facts.begin() + long(i), facts.begin() + long(i) + 3),
                  (std::vector<Fact>{easy, middle, hard}));

    // A single mistake (here also mixed's first equation) alternates with mixed's others.
    Mistakes::Save({});
    // Taking mixed's first fact is the hard case: if it were not left out of the fillers, it would
    // stand at both 0 and 1.
    const Fact only = FactsOf("mixed").front();
    Mistakes::Wrong(only);
    const std::vector<Fact> alone = FactsOf("mistakes");
    ASSERT_GE(alone.size(), kMinFacts);
    // The equality works both ways: even places must hold the mistake, and odd places must hold
    // something else.
    for (size_t i = 0; i < alone.size(); ++i)
        EXPECT_EQ(alone[i] == only, i % 2 == 0) << i << " " << alone[i].printed;
}

} // namespace
} // namespace nb
