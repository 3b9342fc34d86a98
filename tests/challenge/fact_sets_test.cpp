#include "challenge/fact_sets.h"

#include "challenge/mistakes.h"
#include "core/extension_data.h"
#include "platform/data_dir.h"
#include "platform/prefs.h"
#include "support/equation_reader.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <tuple>

namespace nb {
namespace {

using test::EquationReader;

// What the order of a set reads, from the printed text alone.
struct Shape {
    int smallest, largest, operation, form;
};
Shape Read(const Fact& fact) {
    EquationReader reader(fact.printed, fact.answer);
    reader.Sides();
    Shape shape{};
    shape.smallest = *std::min_element(reader.numbers().begin(), reader.numbers().end());
    shape.largest =
        std::max(fact.answer, *std::max_element(reader.numbers().begin(), reader.numbers().end()));
    for (auto [sign, rank] : {std::pair{"+", 0}, {"-", 1}, {"×", 2}, {"÷", 3}})
        if (fact.printed.find(sign) != std::string::npos) shape.operation = std::max(shape.operation, rank);
    shape.form = fact.printed.starts_with("?") ? 2 : fact.printed.ends_with("?") ? 0 : 1;
    return shape;
}

using OrderKey = std::function<std::tuple<int, int, int>(const Shape&)>;
const OrderKey kByFamily = [](const Shape& s) { return std::tuple(s.smallest, s.largest, s.form); };

TEST(FactSets, EveryGeneratedEquationIsTrueWithItsDigitAndTheSetsComeEasierFirst) {
    struct Case {
        FactSet set;
        std::vector<int> operations; // those it uses
        OrderKey order;              // non-decreasing along the list; none: the designed order
        const char* first;
    };
    const Case cases[] = {
        {FactSet::Mixed, {0, 1, 2, 3}, nullptr, "1 + 1 = ?"},
        {FactSet::Add10, {0}, kByFamily, "1 + 1 = ?"},
        {FactSet::Sub10, {1}, kByFamily, "1 - 1 = ?"},
        {FactSet::AddSub20,
         {0, 1},
         [](const Shape& s) { return std::tuple(s.operation, s.largest, s.form); },
         "2 + ? = 11"},
        {FactSet::Times2to5, {2}, kByFamily, "2 × 1 = ?"},
        {FactSet::Times6to9, {2}, kByFamily, "6 × 1 = ?"},
        {FactSet::Division, {3}, kByFamily, "? ÷ 2 = 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(FactSetName(c.set));
        const std::vector<Fact>& facts = GeneratedFacts(c.set);
        ASSERT_GE(facts.size(), kMinFacts);
        EXPECT_EQ(facts.front().printed, c.first);
        std::set<std::string> texts;
        std::set<int> operations, answersOfFirst16;
        for (size_t i = 0; i < facts.size(); ++i) {
            const Fact& fact = facts[i];
            SCOPED_TRACE(fact.printed);
            EquationReader reader(fact.printed, fact.answer);
            const auto [left, right] = reader.Sides();
            EXPECT_EQ(left, right);
            EXPECT_EQ(reader.slots(), 1);
            EXPECT_TRUE(fact.answer >= 0 && fact.answer <= 9) << "the blocks show one digit";
            EXPECT_TRUE(texts.insert(fact.printed).second) << "listed twice";
            for (int candidate = 0; candidate <= 9; ++candidate)
                if (candidate != fact.answer) {
                    const auto [l, r] = EquationReader(fact.printed, candidate).Sides();
                    EXPECT_NE(l, r) << "also solved by " << candidate;
                }
            operations.insert(Read(fact).operation);
            if (i < kMinFacts) answersOfFirst16.insert(fact.answer);
            if (c.order && i > 0) {
                EXPECT_LE(c.order(Read(facts[i - 1])), c.order(Read(fact))) << facts[i - 1].printed;
            }
        }
        EXPECT_EQ(operations, std::set<int>(c.operations.begin(), c.operations.end()));
        // The first levels draw from the first 16 only: they must not ask for one digit over and
        // over (a heap has five blocks of each).
        EXPECT_GE(answersOfFirst16.size(), 6u);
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
        EXPECT_EQ(c.fact.After(), c.after) << c.fact.printed;
    }
}

TEST(FactSets, NamesAndStoredValuesReadBackAndDamageReadsAsMixed) {
    std::set<std::string> names, titles;
    for (int i = 0; i < kFactSetCount; ++i) {
        const FactSet set = FactSet(i);
        EXPECT_EQ(FactSetNamed(FactSetName(set)), set);
        EXPECT_EQ(AsFactSet(i), set);
        names.insert(FactSetName(set));
        titles.insert(FactSetTitle(set));
    }
    EXPECT_EQ(names.size(), size_t(kFactSetCount));
    EXPECT_EQ(titles.size(), size_t(kFactSetCount));
    EXPECT_STREQ(FactSetTitle(FactSet::Mistakes), "My mistakes");
    EXPECT_EQ(FactSetNamed("Add10"), std::nullopt);
    EXPECT_EQ(FactSetNamed(""), std::nullopt);
    for (int damaged : {-1, kFactSetCount, 1000})
        EXPECT_EQ(AsFactSet(damaged), FactSet::Mixed);
}

class MistakesSetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = test::MakeTempFolder("nb_fact_sets_mistakes_");
        DataDir::Set(dir);
    }
    void TearDown() override {
        Prefs::Close();
        DataDir::Reset();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
};

TEST_F(MistakesSetTest, PlaysTheStoredMistakesEasierFirstAndAtLeastSixteenOrMixedWithoutAny) {
    EXPECT_EQ(FactsOf(FactSet::Mistakes), GeneratedFacts(FactSet::Mixed));

    const Fact hard{"7 × ? = 56", 8}, easy{"? + 2 = 5", 3}, middle{"12 - 9 = ?", 3};
    for (const Fact& f : {hard, easy, middle})
        Mistakes::Wrong(f);
    const std::vector<Fact> facts = FactsOf(FactSet::Mistakes);
    ASSERT_EQ(facts.size(), 18u) << "six rounds of the three";
    for (size_t i = 0; i < facts.size(); i += 3)
        EXPECT_EQ(std::vector<Fact>(facts.begin() + long(i), facts.begin() + long(i) + 3),
                  (std::vector<Fact>{easy, middle, hard}));
}

} // namespace
} // namespace nb
