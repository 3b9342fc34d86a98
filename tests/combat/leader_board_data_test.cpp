/*
 * Checks how leader board rows are ranked, searched and formatted, and how names and colours are
 * handed out to fighters. Sort and PlayerIdx work on lists of pointers, which Pointers builds over
 * rows owned by each test, and Names turns a sorted list back into something comparable. HandOut
 * is run on a small fake fighter that stores the row it receives. Random choices are seeded, so a
 * failing case can be repeated.
 */
#include "combat/leader_board_data.h"

#include "core/a.h"
#include "platform/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace nb {
namespace {

// The list points into the vector, so the rows must outlive it and must not be added or removed
// while it is in use.
LeaderBoardList Pointers(std::vector<LeaderBoardData>& rows) {
    LeaderBoardList list;
    for (LeaderBoardData& row : rows)
        list.push_back(&row);
    return list;
}

std::vector<std::string> Names(const LeaderBoardList& list) {
    std::vector<std::string> names;
    for (const LeaderBoardData* row : list)
        names.push_back(row->name);
    return names;
}

TEST(LeaderBoardDataTest, SortRanksLiveRowsFirstByScoreKeepingTies) {
    struct Case {
        std::vector<LeaderBoardData> rows;
        std::vector<std::string> ranked;
    };
    // In the first case b has 5 points but is not live, so it falls behind d with 1. Among equal
    // scores the original order stays, and being the player gives no advantage. The third case
    // shows that rows that are not live are ranked by score among themselves, y with 9 before x
    // with 1.
    std::vector<Case> cases{
        {{{"a", 3, 0, false, true, {}},
          {"b", 5, 0, false, false, {}},
          {"c", 5, 0, false, true, {}},
          {"d", 1, 0, false, true, {}}},
         {"c", "a", "d", "b"}},
        {{{"a", 2, 0, false, true, {}}, {"b", 2, 0, true, true, {}}, {"c", 2, 0, false, true, {}}},
         {"a", "b", "c"}},
        {{{"x", 1, 0, false, false, {}}, {"y", 9, 0, false, false, {}}, {"z", 4, 0, false, true, {}}},
         {"z", "y", "x"}},
        {{}, {}},
    };
    for (Case& c : cases) {
        LeaderBoardList list = Pointers(c.rows);
        LeaderBoardData::Sort(list);
        EXPECT_EQ(Names(list), c.ranked);
    }
}

TEST(LeaderBoardDataTest, PlayerIdxFindsTheFirstPlayerRow) {
    std::vector<LeaderBoardData> rows{
        {"a", 0, 0, false, true, {}}, {"p", 0, 0, true, true, {}}, {"q", 0, 0, true, true, {}}};
    EXPECT_EQ(LeaderBoardData::PlayerIdx(Pointers(rows)), 1);
    rows[1].isPlayer = rows[2].isPlayer = false;
    EXPECT_EQ(LeaderBoardData::PlayerIdx(Pointers(rows)), -1);
}

TEST(LeaderBoardDataTest, FormatReplacesTheKeysInOrder) {
    struct Case {
        LeaderBoardData row;
        std::string format;
        int place;
        std::string expected;
    };
    // The name goes in before the score, so a name of "(score)" is itself replaced and ends as 4.
    // A name of "(name)" stays, because inserted text is not searched again for the same key. The
    // closing bracket keeps "(score)" from matching inside "(score2)". Whole numbers print without
    // decimals.
    std::vector<Case> cases{
        {{"Ann", 0, 0, false, true, {}}, "(place). (name)", 2, "2. Ann"},
        {{"", 12.5f, 0, false, true, {}}, "(score)", 0, "12.5"},
        {{"Bo", 3, 0.25f, false, true, {}}, "(name) (score)/(score2) (name)", 7, "Bo 3/0.25 Bo"},
        {{"(score)", 4, 0, false, true, {}}, "(name)", 1, "4"}, // a later key inside the name is replaced too
        {{"(name)", 4, 0, false, true, {}}, "(name)!", 1, "(name)!"},
        {{"Cy", 0, 0, false, true, {}}, "no keys", 3, "no keys"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.row.Format(c.format, c.place), c.expected) << c.format;
}

TEST(LeaderBoardDataTest, NamePoolHasTwoHundredWordsWithTwoRepeated) {
    const std::vector<std::string>& names = A::Names;
    ASSERT_EQ(names.size(), 200u);
    EXPECT_EQ(names[0], "Guy");
    EXPECT_EQ(names[2], "Brittany");
    std::map<std::string, int> counts;
    for (const std::string& name : names) {
        ++counts[name];
        EXPECT_FALSE(name.empty());
        EXPECT_EQ(name.find(' '), std::string::npos) << name;
    }
    EXPECT_EQ(counts.size(), 198u);
    EXPECT_EQ(counts["Craig"], 2);
    EXPECT_EQ(counts["Lindsey"], 2);
}

// Storing the row in CreateName lets the tests read back what each fighter was given without
// building a rig.
struct FakeFighter {
    LeaderBoardData data;
    void CreateName(const LeaderBoardData& lbd) { data = lbd; }
    void RemoveName() {}
};

TEST(LeaderBoardDataTest, HandOutGivesRivalsDistinctNamesAndColours) {
    // Seven colours for six rivals leave enough for no colour to repeat.
    std::vector<Color> cols{Color::red,  Color::green,   Color::blue, Color::yellow,
                            Color::cyan, Color::magenta, Color::gray};
    for (uint64_t seed = 0; seed < 40; ++seed) {
        Random::InitState(seed);
        std::vector<FakeFighter> fighters(7);
        // The player sits in the middle of the list, so rivals on both sides of it must still get
        // their rows. The callback has to run once, for this fighter, and the loop below skips its
        // index.
        fighters[3].data.isPlayer = true;
        std::vector<FakeFighter*> list;
        for (FakeFighter& f : fighters)
            list.push_back(&f);
        int playerRows = 0;
        LeaderBoardData::HandOut(list, A::Names, cols, [&](const std::string& name) {
            EXPECT_EQ(name, "");
            ++playerRows;
        });
        EXPECT_EQ(playerRows, 1);
        std::set<std::string> names;
        std::vector<Color> used;
        for (size_t i = 0; i < fighters.size(); ++i) {
            if (i == 3) continue;
            const LeaderBoardData& row = fighters[i].data;
            EXPECT_TRUE(row.isLive);
            EXPECT_FALSE(row.isPlayer);
            EXPECT_EQ(row.score, 0);
            names.insert(row.name);
            // Each colour is compared with those of the earlier rivals and added only afterwards,
            // so it never matches itself.
            EXPECT_EQ(std::count(used.begin(), used.end(), row.col), 0);
            used.push_back(row.col);
        }
        EXPECT_EQ(names.size(), 6u); // never a repeated name, though the pool lists two twice
    }
}

TEST(LeaderBoardDataTest, HandOutRepeatsColoursOnlyWhenThePoolIsTooSmall) {
    std::vector<FakeFighter> fighters(4);
    std::vector<FakeFighter*> list;
    for (FakeFighter& f : fighters)
        list.push_back(&f);
    // Four fighters share two colours, so repeats cannot be avoided. The test asks only that
    // HandOut finishes and gives each fighter a colour from the pool.
    LeaderBoardData::HandOut(list, A::Names, {Color::red, Color::blue}, [](const std::string&) {});
    for (const FakeFighter& f : fighters)
        EXPECT_TRUE(f.data.col == Color::red || f.data.col == Color::blue);
}

} // namespace
} // namespace nb
