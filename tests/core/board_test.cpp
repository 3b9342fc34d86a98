/*
 * Checks what Board announces and what it does to the turn. FightActioon raises OnblockDestroyed
 * and then makes the turn Busy, while GemPower raises OnGemSelected and leaves the turn alone. The
 * listeners append lines to one shared log, so the order of events across both objects can be
 * compared as text.
 */
#include "core/board.h"

#include "core/core_fixture.h"
#include "core/turn_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nb {
namespace {

using Turn = TurnManager::Turn;

class BoardTest : public test::CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        board = SceneObject::Create("Board")->AddComponent<Board>();
        turns = SceneObject::Create("Turns")->AddComponent<TurnManager>();
        // The Connection is kept in the fixture, so the turn listener is there for the whole test.
        turnEvents = turns->OnTurnChanged +=
            [this](TurnManager*, Turn next) { log.push_back("turn " + std::to_string(int(next))); };
    }

    Board* board = nullptr;
    TurnManager* turns = nullptr;
    Connection turnEvents;
    std::vector<std::string> log;
};

TEST_F(BoardTest, FightActioonRaisesTheActionThenMakesTheTurnBusy) {
    Connection c = board->OnblockDestroyed += [this](Board* sender, const GemMatchEventArgs& e) {
        EXPECT_EQ(sender, board);
        EXPECT_TRUE(e.PuzzledGems.empty());
        // The turn is read while the action is being handled. "while turn 0" in the first entry
        // shows that listeners run before the turn changes; "turn 2" follows as the next entry.
        log.push_back("action " + std::to_string(int(e.GemType)) + " " + std::to_string(e.Count) +
                      " while turn " + std::to_string(int(turns->turn)));
    };
    board->FightActioon(GemType::Sword, 14);
    EXPECT_EQ(turns->turn, Turn::Busy);
    board->FightActioon(GemType::Kick, 3); // already Busy: the action, but no turn event
    EXPECT_EQ(log,
              (std::vector<std::string>{"action 6 14 while turn 0", "turn 2", "action 1 3 while turn 2"}));
}

TEST_F(BoardTest, FightActioonWithoutListenersStillEndsTheTurn) {
    // Only the turn listener is connected here, so the log holds the turn change and no action.
    board->FightActioon(GemType::Punch, 2);
    EXPECT_EQ(turns->turn, Turn::Busy);
    EXPECT_EQ(log, std::vector<std::string>{"turn 2"});
}

TEST_F(BoardTest, GemPowerAnnouncesAFreshRecordEachTime) {
    board->GemPower(GemType::Kick, 15); // nobody listens: nothing happens
    Connection c = board->OnGemSelected += [&](Board*, const GemMatchEventArgs& e) {
        // Doubling the copy from 14 to 28 must not reach the sender's record or the next event,
        // which has to report 13.
        GemMatchEventArgs kept = e; // a receiver keeps a copy and may change it
        kept.Count *= 2;
        log.push_back(std::to_string(int(e.GemType)) + ":" + std::to_string(e.Count));
    };
    board->GemPower(GemType::Protect, 14);
    board->GemPower(GemType::Protect, 13);
    EXPECT_EQ(log, (std::vector<std::string>{"4:14", "4:13"}));
    EXPECT_EQ(turns->turn, Turn::playerTurn) << "announcing does not touch the turn";
}

} // namespace
} // namespace nb
