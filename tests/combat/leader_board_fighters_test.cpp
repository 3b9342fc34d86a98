// The leaderboard rows of real fighters: hand-out, the player's row, collection and the level
// spawner's bots, through the game controller's links.
#include "combat/leader_board_data.h"

#include "combat/bot_spawner.h"
#include "combat/fighter_fixture.h"
#include "combat/level_spawner.h"
#include "combat/world_links.h"
#include "content/fighter_templates.h"
#include "core/a.h"
#include "platform/resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace nb {
namespace {

// Fixture for the row tests. SetUp runs before each test body, so the fighter templates and the
// controller already exist when the first fighter is made.
class LeaderBoardFightersTest : public test::FighterTest {
  protected:
    void SetUp() override {
        FighterTest::SetUp();
        // Registered here because the first-run test loads "Main/Bot" by path, which needs the
        // templates in place.
        RegisterFighterTemplates();
        gc = AddController();
    }
    // The player and six rivals; the bot spawner (and so A::Characters) comes after them.
    void SevenFighters() {
        // The player is made before the rivals so that it takes index 0 of A::Characters(); the
        // PlayerIdx check relies on that. The rivals stand at z 10, 20 and so on up to 60.
        player = Fighter<Player>(true);
        for (int i = 0; i < 6; ++i)
            Fighter<Bot>(false, {0, 0, 10.0f * float(i + 1)});
        ASSERT_EQ(A::Characters().size(), 7u);
    }

    GameController* gc = nullptr;
    // Stays null in a test that neither calls SevenFighters nor sets it.
    Player* player = nullptr;
};

TEST_F(LeaderBoardFightersTest, RivalsGetDistinctNamesAndColoursThePlayerItsOwnRow) {
    SevenFighters();
    // Three seeds keep the result from resting on one lucky draw, and the second and third passes
    // also deal over rows that are already filled.
    for (uint64_t seed : {1u, 2u, 3u}) {
        Random::InitState(seed);
        LeaderBoardData::SetDatas();
        std::set<std::string> names;
        std::vector<Color> cols;
        for (const Ref<Character>& fighter : A::Characters()) {
            const LeaderBoardData& row = fighter->data;
            EXPECT_TRUE(row.isLive);
            EXPECT_EQ(row.score, 0);
            // The player is left out because its empty name and its own colour would upset the
            // counts for the rivals.
            if (fighter.get() == player) continue;
            EXPECT_FALSE(row.isPlayer);
            // A::Names holds "Craig" and "Lindsey" twice and the other names once, so a count of 2
            // is right for those two. A count of 0 would mean a name from outside the list.
            EXPECT_EQ(std::count(A::Names.begin(), A::Names.end(), row.name),
                      row.name == "Craig" || row.name == "Lindsey" ? 2 : 1);
            names.insert(row.name);
            // Counted before this row's colour is added below, so a hit can come only from an
            // earlier rival.
            EXPECT_EQ(std::count(cols.begin(), cols.end(), row.col), 0);
            EXPECT_NE(std::find(gc->botCols.begin(), gc->botCols.end(), row.col), gc->botCols.end());
            cols.push_back(row.col);
        }
        // The set drops repeats, so six entries mean six different names, even though two names
        // are listed twice.
        EXPECT_EQ(names.size(), 6u);
        EXPECT_TRUE(player->data.isPlayer);
        EXPECT_EQ(player->data.name, "");
        EXPECT_EQ(player->data.col, gc->playerCol);
    }

    // Naming the player must leave the flag and the colour from the hand-out as they were.
    LeaderBoardData::SetPlayerData("Ann");
    EXPECT_EQ(player->data.name, "Ann");
    EXPECT_TRUE(player->data.isPlayer);
    EXPECT_EQ(player->data.col, gc->playerCol);
}

TEST_F(LeaderBoardFightersTest, GetDatasGivesTheRowsThemselvesInFighterOrder) {
    SevenFighters();
    LeaderBoardData::SetDatas();
    LeaderBoardList rows = LeaderBoardData::GetDatas();
    ASSERT_EQ(rows.size(), 7u);
    // Addresses are compared, not contents: the list points at the data inside the fighters, so a
    // write through it reaches the fighter.
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i], &A::Characters()[i]->data) << i;
    EXPECT_EQ(LeaderBoardData::PlayerIdx(rows), 0);
    LeaderBoardData::RemoveNames(); // every fighter's tag comes off; the rows stay
    EXPECT_EQ(LeaderBoardData::GetDatas().size(), 7u);
}

// The result screens rank every fighter of the level, also those killed and removed before.
TEST_F(LeaderBoardFightersTest, AFighterDestroyedSinceKeepsItsRowInTheCollectedList) {
    SevenFighters();
    LeaderBoardData::SetDatas();
    // The names are copied as strings, so they can still be compared once the fighter at index 2
    // is gone.
    std::vector<std::string> names;
    for (LeaderBoardData* row : LeaderBoardData::GetDatas())
        names.push_back(row->name);
    Character* gone = A::Characters()[2].get();
    // The destruction is delayed by 2 s, so running 2.1 s takes the test just past it.
    Destroy(gone->go(), 2);
    Run(2.1f);
    // The slot remains in the list with an empty reference, so the fighters after it keep their
    // indices.
    ASSERT_FALSE(A::Characters()[2]);

    LeaderBoardList rows = LeaderBoardData::GetDatas();
    ASSERT_EQ(rows.size(), 7u);
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i]->name, names[i]) << i;
    // Destroying the object does not clear isLive; the kept row still has the value it was dealt.
    EXPECT_TRUE(rows[2]->isLive);
    EXPECT_EQ(rows[3], &A::Characters()[3]->data) << "the living keep their own rows";
    LeaderBoardData::RemoveNames(); // skips the gone fighter
    LeaderBoardData::SetDatas();    // hands out to the living only
    // A second hand-out must not drop the kept row: six living fighters and one gone still give
    // seven.
    EXPECT_EQ(LeaderBoardData::GetDatas().size(), 7u);
}

TEST_F(LeaderBoardFightersTest, WithoutALivePlayerThePlayerRowIsNotGiven) {
    Fighter<Bot>(false);
    // With a bot as the sole fighter there is no row to name, and the call must come back without
    // harm.
    LeaderBoardData::SetPlayerData("Ann");
    EXPECT_EQ(A::Player(), nullptr);
    LeaderBoardData::SetDatas();
    EXPECT_NE(A::Characters()[0]->data.name, "");
}

TEST_F(LeaderBoardFightersTest, SpawnerPlacesTheRowOfBotsAndContinuesIt) {
    // The template is made outside the scene, so it does not mix with the placed bots, and the
    // test destroys it itself at the end.
    SceneObject* turned = SceneObject::CreateDetached("TurnedBot");
    BuildFighterInto(*turned, false, Color::blue);
    // A half turn makes the template's rotation differ from the default, so the check below can
    // tell a copied rotation from an unset one.
    turned->transform()->SetEulerAngles({0, 180, 0});
    auto* spawner = SceneObject::Create("LevelSpawner")->AddComponent<LevelSpawner>();
    spawner->Bots = {turned->GetComponent<Bot>()};
    spawner->InstantiateBots(6);
    ASSERT_EQ(spawner->tf()->childCount(), 6);
    for (int i = 0; i < 6; ++i) {
        Transform* bot = spawner->tf()->GetChild(i);
        // The row starts at z 30 with steps of 10, so the six bots stand at 30, 40, 50, 60, 70 and
        // 80.
        EXPECT_EQ(bot->position(), (Vec3{0, 0, 30.0f + 10.0f * float(i)})) << i;
        EXPECT_EQ(bot->rotation(), turned->transform()->rotation()) << i; // the template's own
        EXPECT_NE(bot->GetComponent<Bot>(), nullptr);
    }
    // Holds the z of the next bot, not of the last one placed: 30 + 6 x 10 = 90.
    EXPECT_EQ(spawner->lastBotLocation, 90);
    spawner->InstantiateBots(1); // the row goes on
    EXPECT_EQ(spawner->tf()->GetChild(6)->position().z, 90);
    // Asking for none leaves the location at 100, where the seventh bot moved it.
    spawner->InstantiateBots(0);
    EXPECT_EQ(spawner->lastBotLocation, 100);
    DestroyImmediate(turned);
}

// The game controller's first run through the world links: six bots, then rows for all fighters.
TEST_F(LeaderBoardFightersTest, FirstRunPlacesBotsAndHandsOutRows) {
    // The links are set before the first step because the controller uses them in its first run.
    GameController::SetLinks(std::make_shared<WorldLinks>());
    auto* spawner = SceneObject::Create("LevelSpawner")->AddComponent<LevelSpawner>();
    spawner->Bots = {Resources::Load<Bot>("Main/Bot")};
    player = Fighter<Player>(true, {0, 0, 0});
    // Nothing here calls InstantiateBots or SetDatas; this one step must bring both the six bots
    // and the rows.
    Step();
    EXPECT_EQ(spawner->tf()->childCount(), 6);
    ASSERT_EQ(A::Characters().size(), 7u);
    std::set<std::string> names;
    for (const Ref<Character>& fighter : A::Characters())
        if (fighter.get() != player) names.insert(fighter->data.name);
    EXPECT_EQ(names.size(), 6u);
    EXPECT_EQ(player->data.name, "");
    EXPECT_EQ(GameController::Links().GetDatas().size(), 7u);
}

} // namespace
} // namespace nb
