/*
 * Checks the turn value, announced through OnTurnChanged, and the list of bots from which the
 * nearest target is taken. The manager reaches bots through the static botHooks, one function to
 * list them and one to subscribe to a death, so the fixture swaps in hooks for FakeBot. On its
 * first run the manager lists the bots in order of z and subscribes to them; a death then calls
 * back into OnBotDeath, which drops that bot. Bots must therefore be in place before the manager's
 * first run, or they are never listed.
 */
#include "core/turn_manager.h"

#include "core/board.h"
#include "core/core_fixture.h"
#include "core/gem_match_event_args.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace nb {
namespace {

using Turn = TurnManager::Turn;

// Stands in for a bot: something with a world z and a death event.
class FakeBot : public MB {
  public:
    Event<FakeBot*, const EventArgs&> OnDeath;
    void Die() { OnDeath(this, EventArgs{}); }
};

FakeBot* AddBot(const std::string& name, float z, Transform* parent = nullptr) {
    SceneObject* go = SceneObject::Create(name, parent);
    go->transform()->SetPosition({0, 0, z});
    return go->AddComponent<FakeBot>();
}

class TurnManagerTest : public test::CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        // botHooks is static and outlives the test, so its old value is kept here and put back in
        // TearDown.
        installed_ = TurnManager::botHooks;
        TurnManager::botHooks.list = [] {
            std::vector<Component*> bots;
            for (FakeBot* bot : FindObjectsOfType<FakeBot>())
                bots.push_back(bot);
            return bots;
        };
        TurnManager::botHooks.subscribeDeath = [](Component* bot, TurnManager* manager) {
            // The cast holds because the list hook above returns FakeBots and nothing else.
            static_cast<FakeBot*>(bot)->OnDeath.Subscribe(
                manager, [manager](FakeBot* sender, const EventArgs&) { manager->OnBotDeath(sender); });
        };
    }
    void TearDown() override {
        TurnManager::botHooks = installed_; // the bot module's, for the tests that follow
        CoreTest::TearDown();
    }

    TurnManager* AddManager() { return SceneObject::Create("Turns")->AddComponent<TurnManager>(); }
    TurnManager::BotHooks installed_;

    std::vector<std::string> Order(const TurnManager* turns) {
        std::vector<std::string> names;
        for (const Ref<Component>& bot : turns->bots())
            names.push_back(bot ? bot->name() : "?");
        return names;
    }
};

TEST_F(TurnManagerTest, TurnChangesAreAnnouncedBeforeTheyAreStored) {
    TurnManager* turns = AddManager();
    std::vector<std::pair<Turn, Turn>> seen; // (turn while handling, argument)
    Connection c = turns->OnTurnChanged += [&](TurnManager* sender, Turn next) {
        EXPECT_EQ(sender, turns);
        seen.emplace_back(sender->turn, next);
    };
    EXPECT_EQ(turns->turn, Turn::playerTurn);

    struct Step {
        Turn set;
        bool raises;
    };
    // From playerTurn the six steps give no, yes, no, yes, yes, no: an event is due exactly when
    // the value differs from the one already stored.
    const Step steps[] = {{Turn::playerTurn, false}, {Turn::Busy, true},       {Turn::Busy, false},
                          {Turn::EnemyTurn, true},   {Turn::playerTurn, true}, {Turn::playerTurn, false}};
    Turn before = turns->turn;
    for (const Step& step : steps) {
        // Cleared for each step, so a size of 1 means one event from this call and not a running
        // total.
        seen.clear();
        turns->SetTurn(step.set);
        if (step.raises) {
            ASSERT_EQ(seen.size(), 1u) << int(step.set);
            EXPECT_EQ(seen[0].first, before) << "a handler still reads the old turn";
            EXPECT_EQ(seen[0].second, step.set);
        } else {
            EXPECT_TRUE(seen.empty()) << "setting " << int(step.set) << " again";
        }
        EXPECT_EQ(turns->turn, step.set);
        before = step.set;
    }
}

TEST_F(TurnManagerTest, SetTurnWithoutSubscribersStillStores) {
    TurnManager* turns = AddManager();
    turns->SetTurn(Turn::EnemyTurn);
    EXPECT_EQ(turns->turn, Turn::EnemyTurn);
}

TEST_F(TurnManagerTest, FirstRunListsBotsByWorldZStably) {
    SceneObject* row = SceneObject::Create("Row");
    row->transform()->SetPosition({0, 0, 25});
    AddBot("c", 60);
    // a1 and a2 tie at 40 and must stay in creation order, while c at 60 is created first and has
    // to move to the end.
    AddBot("a1", 40);
    AddBot("near", 5, row->transform()); // world z 30 through its parent
    AddBot("a2", 40);
    TurnManager* turns = AddManager();
    Frame();
    EXPECT_EQ(Order(turns), (std::vector<std::string>{"near", "a1", "a2", "c"}));
    EXPECT_EQ(turns->GetFirstTarget<FakeBot>()->name(), "near");

    AddBot("late", 1);
    Frame();
    EXPECT_EQ(turns->bots().size(), 4u) << "a bot created after the first run is not listed";
}

TEST_F(TurnManagerTest, BotsPlacedByTheGameControllersFirstRunAreListed) {
    // The manager exists before the controller, but its first run must come after.
    TurnManager* turns = AddManager();
    // A count of 6 places bots at z 80, 70, 60, 50, 40 and 30, so the last one made, bot5, is the
    // nearest.
    struct Placing : test::RecordingLinks {
        void InstantiateBots(int count) override {
            for (int i = 0; i < count; ++i)
                AddBot("bot" + std::to_string(i), 80.0f - 10 * i);
        }
    };
    auto links = std::make_shared<Placing>();
    GameController::SetLinks(links);
    AddController();
    Frame();
    EXPECT_EQ(turns->bots().size(), 6u);
    EXPECT_EQ(turns->GetFirstTarget<FakeBot>()->name(), "bot5");
}

TEST_F(TurnManagerTest, ADeadBotLeavesTheListBeforeLaterDeathHandlersRun) {
    FakeBot* first = AddBot("first", 30);
    FakeBot* second = AddBot("second", 40);
    TurnManager* turns = AddManager();
    // This frame holds the manager's first run, where it subscribes to both bots; handlers added
    // afterwards run behind it and so see the shortened list.
    Frame();

    // Subscribed after the manager, as the player fighter is.
    std::vector<std::string> nextSeen;
    auto lookNext = [&](FakeBot*, const EventArgs&) {
        FakeBot* next = turns->GetFirstTarget<FakeBot>();
        nextSeen.push_back(next ? next->name() : "none");
    };
    Connection c1 = first->OnDeath += lookNext;
    Connection c2 = second->OnDeath += lookNext;

    // Die() runs the manager's handler and then lookNext, so this death leaves "second" in front,
    // and the later one leaves "none".
    first->Die();
    turns->OnBotDeath(first); // not listed any more: nothing changes
    turns->OnBotDeath(nullptr);
    EXPECT_EQ(Order(turns), std::vector<std::string>{"second"});
    second->Die();
    EXPECT_EQ(nextSeen, (std::vector<std::string>{"second", "none"}));
    EXPECT_EQ(turns->GetFirstTarget<FakeBot>(), nullptr);
}

TEST_F(TurnManagerTest, NoBotHooksMeansNoBots) {
    // These hooks hold no functions, so the manager must cope without calling them; the bot added
    // below exists but stays unlisted.
    TurnManager::botHooks = {};
    AddBot("b", 30);
    TurnManager* turns = AddManager();
    Frame();
    EXPECT_EQ(turns->GetFirstTarget<FakeBot>(), nullptr);
}

} // namespace
} // namespace nb
