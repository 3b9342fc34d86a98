/*
 * Checks which designed level the spawner plays for a given level number, and when it places bots.
 * Levels within the designed count map straight to their index. Past them the index comes from the
 * store: a loss replays it, while a win, or an index that is missing or out of range, draws a new
 * one and stores it. The tests therefore set level, stored index and result before each question,
 * and repeat the random cases over many seeds.
 */
#include "core/level_spawner.h"

#include "core/a.h"
#include "core/core_fixture.h"
#include "core/extension_data.h"
#include "platform/log.h"
#include "platform/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

namespace nb::test {
namespace {

class LevelSpawnerTest : public CoreTest {
  protected:
    LevelSpawner* Spawner(int designedLevels) {
        auto* spawner = SceneObject::Create("LevelSpawner")->AddComponent<LevelSpawner>();
        // The entries stay empty, since only their number matters for choosing an index.
        spawner->levels.resize(size_t(designedLevels));
        return spawner;
    }
    // Plays `level` with the stored index and result set as given (-1 stores nothing).
    int IdxAt(LevelSpawner* spawner, int level, int storedIdx, bool isWin) {
        GameController::Level = level;
        // With -1 the store is left alone, so an index stored by an earlier call in the same test
        // stays in force.
        if (storedIdx >= 0) ExtensionData::Set(Data::LevelIdx, storedIdx);
        ExtensionData::Set(Data::IsWin, isWin);
        return spawner->GetLevelIdx();
    }
};

TEST_F(LevelSpawnerTest, DesignedLevelsArePlayedInOrder) {
    LevelSpawner* spawner = Spawner(3);
    for (int level : {1, 2, 3})
        EXPECT_EQ(IdxAt(spawner, level, -1, false), level - 1) << level;
    EXPECT_EQ(ExtensionData::Get<int>(Data::LevelIdx), -1); // nothing drawn, nothing stored
}

TEST_F(LevelSpawnerTest, PastTheDesignedLevelsARandomIndexIsDrawnAndStored) {
    LevelSpawner* spawner = Spawner(3);
    std::set<int> seen;
    for (uint64_t seed = 0; seed < 60; ++seed) {
        Random::InitState(seed);
        // Each pass stores the index it draws, and a loss would replay that one, so the store is
        // reset to have every seed draw afresh.
        ExtensionData::Set(Data::LevelIdx, -1);
        int idx = IdxAt(spawner, 4, -1, false);
        EXPECT_TRUE(idx == 0 || idx == 1) << idx; // never the last when nothing is stored
        EXPECT_EQ(ExtensionData::Get<int>(Data::LevelIdx), idx);
        seen.insert(idx);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1}));
}

TEST_F(LevelSpawnerTest, AWinDrawsAnotherLevelALossReplaysIt) {
    LevelSpawner* spawner = Spawner(3);
    for (uint64_t seed = 0; seed < 30; ++seed) {
        Random::InitState(seed);
        for (int stored : {0, 1, 2}) {
            EXPECT_EQ(IdxAt(spawner, 5, stored, false), stored);
            // The loss just above left the stored index as it was, so the win has to avoid that
            // same index.
            int next = IdxAt(spawner, 5, stored, true);
            EXPECT_NE(next, stored);
            EXPECT_EQ(ExtensionData::Get<int>(Data::LevelIdx), next);
        }
    }
}

TEST_F(LevelSpawnerTest, OneDesignedLevelAlwaysGivesIndexZero) {
    LevelSpawner* spawner = Spawner(1);
    struct Case {
        int level, stored;
        bool isWin;
    };
    // Leaving out the stored index would leave nothing to draw from here, so a win has to give 0
    // again.
    for (Case c : {Case{2, -1, false}, Case{2, 0, true}, Case{7, 0, false}})
        EXPECT_EQ(IdxAt(spawner, c.level, c.stored, c.isWin), 0) << c.level;
}

TEST_F(LevelSpawnerTest, LevelsOutOfRangeAndForeignIndexesStayInsideTheDesignedLevels) {
    LevelSpawner* spawner = Spawner(3);
    for (int level : {0, -5, INT_MIN})
        EXPECT_EQ(IdxAt(spawner, level, -1, false), 0) << level << " plays as level 1";
    // A valid stored index and a loss make this a replay, so the result is exactly 1 whatever the
    // seed.
    EXPECT_EQ(IdxAt(spawner, INT_MAX, 1, false), 1) << "past the designed levels";
    for (uint64_t seed = 0; seed < 20; ++seed) {
        Random::InitState(seed);
        // Indexes run from 0 to 2, so a stored 7 cannot be replayed even after a loss; a new index
        // is drawn and replaces it.
        const int idx = IdxAt(spawner, 9, 7, false); // seven was stored when there were more levels
        EXPECT_TRUE(idx >= 0 && idx < 3) << idx;
        EXPECT_EQ(ExtensionData::Get<int>(Data::LevelIdx), idx);
    }
}

TEST_F(LevelSpawnerTest, NoBotsOrNoTemplatesPlaceNothing) {
    LevelSpawner* spawner = Spawner(0);
    std::vector<std::string> errors;
    ScopedLogSubscription listen([&](const LogMessage& m) {
        if (m.kind == LogKind::Error) errors.push_back(m.text);
    });
    // A count of zero or less returns before the templates are looked at, so it logs nothing.
    spawner->InstantiateBots(0);
    spawner->InstantiateBots(-2);
    EXPECT_TRUE(errors.empty());
    spawner->InstantiateBots(6); // no templates
    // The missing templates are reported once for the call, not once for each of the six bots.
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(spawner->lastBotLocation, 30);
    EXPECT_EQ(spawner->tf()->childCount(), 0);
}

TEST_F(LevelSpawnerTest, AccessorsReachTheSingleInstances) {
    LevelSpawner* spawner = Spawner(0);
    EXPECT_EQ(A::LS(), spawner);
    EXPECT_NE(A::ES(), nullptr);
    EXPECT_EQ(A::ES(), A::ES());
}

} // namespace
} // namespace nb::test
