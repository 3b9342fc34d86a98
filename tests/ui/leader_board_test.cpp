#include "ui/leader_board.h"

#include "core/game_controller.h"
#include "platform/engine.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "ui/contrast.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace nb {
namespace {

class LeaderBoardTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine_ = std::make_unique<Engine>();
        gc_ = SceneObject::Create("GameController")->AddComponent<GameController>();
    }
    void TearDown() override { engine_.reset(); }

    // Rows: an Image with the name text at child 0 and the score text at child 1.
    LeaderBoard* Board(int placeCount, bool isHud) {
        SceneObject* board = CreateUiObject("Board");
        board->SetActive(false); // settings first: the places are made when it becomes active
        board->GetComponent<RectTransform>()->SetSizeDelta({200, 500});
        for (int i = 0; i < placeCount; ++i) {
            SceneObject* row = CreateUiObject("Row" + std::to_string(i), board->transform());
            row->AddComponent<Image>();
            CreateUiObject("Name", row->transform())->AddComponent<Text>()->color = Color::white;
            CreateUiObject("Score", row->transform())->AddComponent<Text>();
        }
        auto* widget = board->AddComponent<LeaderBoard>();
        widget->isHud = isHud;
        widget->nameChild = "0";
        widget->scoreChild = "1";
        widget->nameFormat = "(place). (name)";
        board->SetActive(true);
        return widget;
    }
    // Fighters in list order; `playerAt` is the player's index, scores fall with the index.
    void Rows(int count, int playerAt) {
        rows_.clear();
        for (int i = 0; i < count; ++i)
            rows_.emplace_back(i == playerAt ? "Me" : "R" + std::to_string(i), float(100 - i), 0,
                               i == playerAt, true, Color{0.1f * float(i), 0.5f, 0.5f, 1});
        list_.clear();
        for (LeaderBoardData& row : rows_)
            list_.push_back(&row);
    }
    static bool Shown(const LeaderBoardUIData& place) { return place.bgImg->sceneObject()->activeSelf(); }
    std::vector<std::string> Names() const { return {list_[0]->name, list_[1]->name}; }

    std::unique_ptr<Engine> engine_;
    GameController* gc_ = nullptr;
    std::vector<LeaderBoardData> rows_;
    LeaderBoardList list_;
};

TEST_F(LeaderBoardTest, PlacesAreTheRowObjectsInChildOrder) {
    LeaderBoard* board = Board(3, true);
    ASSERT_EQ(board->places.size(), 3u);
    EXPECT_EQ(board->places[1].bgImg->sceneObject()->name, "Row1");
    EXPECT_EQ(board->places[1].nameTxt->sceneObject()->name, "Name");
    EXPECT_EQ(board->places[1].scoreTxt->sceneObject()->name, "Score");
    EXPECT_FALSE(board->places[1].score2Txt);
    board->places[1].nameTxt->text = "Ann";
    board->places[1].scoreTxt->text = "12";
    EXPECT_EQ(board->places[1].ToString(), "bgImg:Row1 (Image), nameTxt:Ann, scoreTxt:12, ");
}

// HUD with 4 places and 7 fighters: the last place is the player's own rank, unless the player
// is already shown above.
TEST_F(LeaderBoardTest, HudReservesTheLastPlaceForThePlayer) {
    struct Case {
        int playerAt;
        std::vector<std::string> names; // "" for a hidden place
    };
    for (const Case& c :
         {Case{5, {"1. R0", "2. R1", "3. R2", "6. Me"}}, Case{1, {"1. R0", "2. Me", "3. R2", ""}},
          Case{3, {"1. R0", "2. R1", "3. R2", "4. Me"}}}) {
        LeaderBoard* board = Board(4, true);
        Rows(7, c.playerAt);
        board->Data(list_);
        for (size_t i = 0; i < 4; ++i) {
            bool shown = !c.names[i].empty();
            EXPECT_EQ(Shown(board->places[i]), shown) << c.playerAt << " place " << i;
            if (shown) {
                EXPECT_EQ(board->places[i].nameTxt->text, c.names[i]) << c.playerAt;
            }
        }
        EXPECT_EQ(Names(), (std::vector<std::string>{"R0", c.playerAt == 1 ? "Me" : "R1"})); // not reordered
    }
}

TEST_F(LeaderBoardTest, HudHidesPlacesWithoutRows) {
    LeaderBoard* board = Board(4, true);
    Rows(2, 1);
    board->Data(list_);
    EXPECT_TRUE(Shown(board->places[0]));
    EXPECT_TRUE(Shown(board->places[1]));
    EXPECT_FALSE(Shown(board->places[2]));
    EXPECT_FALSE(Shown(board->places[3]));
}

TEST_F(LeaderBoardTest, HudColoursFollowTheConstantColourSwitch) {
    for (bool constant : {true, false}) {
        gc_->isLbhBgColConst = constant;
        LeaderBoard* board = Board(3, true);
        Rows(3, 0);
        board->Data(list_);
        const LeaderBoardUIData& player = board->places[0];
        const LeaderBoardUIData& rival = board->places[1];
        EXPECT_EQ(player.bgImg->color, constant ? gc_->LbhPlayerCol : rows_[0].col) << constant;
        EXPECT_EQ(player.nameTxt->color, constant ? rows_[0].col : gc_->LbhPlayerCol) << constant;
        EXPECT_EQ(rival.bgImg->color, constant ? gc_->LbhBotCol : rows_[1].col) << constant;
        EXPECT_EQ(rival.nameTxt->color, constant ? rows_[1].col : gc_->LbhBotCol) << constant;
        EXPECT_EQ(player.scoreTxt->text, "100");
    }
}

TEST_F(LeaderBoardTest, ResultModeShrinksToTheRowsAndShowsLiveOnes) {
    LeaderBoard* board = Board(5, false);
    Rows(3, 2);
    board->Data(list_);
    EXPECT_FLOAT_EQ(board->GetComponent<RectTransform>()->rect().height, 300);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(Shown(board->places[i]), i < 3) << i;
    EXPECT_EQ(board->places[0].nameTxt->text, "0. R0");
    EXPECT_EQ(board->places[2].nameTxt->text, "0. Me");
    EXPECT_EQ(board->places[2].bgImg->color, gc_->LbgPlayerCol);
    EXPECT_EQ(board->places[0].bgImg->color, gc_->LbgBotCol);
    EXPECT_EQ(board->places[0].nameTxt->color, rows_[0].col);

    rows_[1].isLive = false; // ranks last and is hidden
    board->Data(list_);
    EXPECT_TRUE(Shown(board->places[0]));
    EXPECT_TRUE(Shown(board->places[1]));
    EXPECT_FALSE(Shown(board->places[2]));
    EXPECT_EQ(board->places[1].nameTxt->text, "0. Me");
}

TEST_F(LeaderBoardTest, TransparentNameColourKeepsTheTextsOwnColour) {
    gc_->isLbgNameUseCol = false;
    LeaderBoard* board = Board(2, false);
    Rows(2, 0);
    board->Data(list_);
    EXPECT_EQ(board->places[1].nameTxt->color, Color::white);

    gc_->isLbgNameUseCol = true;
    rows_[1].col = Color{0, 0, 0, 0};
    board->Data(list_);
    EXPECT_EQ(board->places[1].nameTxt->color, Color::white);
}

// The standings of a level: every row by score (fallen ones too), numbered places, and the last
// place kept for the player's own rank when it ranks below.
TEST_F(LeaderBoardTest, StandingsRankEveryRowAndKeepThePlayersPlace) {
    LeaderBoard* board = Board(3, false);
    board->isStandings = true;
    struct Case {
        int playerAt;
        std::vector<std::string> shown;
    } cases[] = {
        {0, {"1. Me", "2. R1", "3. R2"}},
        {2, {"1. R0", "2. R1", "3. Me"}},
        {5, {"1. R0", "2. R1", "6. Me"}}, // below the places: the last one is the player's
    };
    for (const Case& c : cases) {
        Rows(7, c.playerAt);
        rows_[1].isLive = false; // fallen, still in the table
        board->Data(list_);
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(Shown(board->places[size_t(i)])) << c.playerAt << " " << i;
            EXPECT_EQ(board->places[size_t(i)].nameTxt->text, c.shown[size_t(i)]) << c.playerAt;
        }
    }
    EXPECT_EQ(LeaderBoardData::PlayerPlace(list_), 6);
    Rows(2, 1);
    board->Data(list_);
    EXPECT_FALSE(Shown(board->places[2])) << "no row for the third place";
    EXPECT_EQ(LeaderBoardData::PlayerPlace({}), 0) << "no player row";
}

// Live ranking in the HUD: a row that scores climbs, a fallen one drops out.
TEST_F(LeaderBoardTest, TheHudRanksByTheLiveScores) {
    LeaderBoard* board = Board(3, true);
    Rows(4, 3); // the player last, with the lowest score
    board->Data(list_);
    EXPECT_EQ(board->places[2].nameTxt->text, "4. Me");
    rows_[3].score = 150;
    board->Data(list_);
    EXPECT_EQ(board->places[0].nameTxt->text, "1. Me");
    EXPECT_EQ(board->places[0].scoreTxt->text, "150");
    EXPECT_FALSE(Shown(board->places[2])) << "the player is above: the last place is hidden";
    rows_[0].isLive = false;
    board->Data(list_);
    EXPECT_EQ(board->places[1].nameTxt->text, "2. R1") << "the fallen R0 left the ranking";
}

// A name colour too dark (or too light) for its row is moved towards white or black just far
// enough to read at the contrast asked for; one that reads already is kept.
TEST_F(LeaderBoardTest, NamesReachTheContrastAskedForOnTheirRow) {
    gc_->LbhBotCol = {0.07f, 0.09f, 0.15f, 1};
    gc_->LbhPlayerCol = {0.9f, 0.9f, 0.92f, 1};
    LeaderBoard* board = Board(2, true);
    board->minNameContrast = 4.5f;
    Rows(2, 1);
    rows_[0].col = {0.25f, 0.3f, 0.7f, 1}; // indigo on a dark row: 2.6 : 1
    rows_[1].col = {1, 0.9f, 0.3f, 1};     // gold on a light row
    board->Data(list_);
    for (const LeaderBoardUIData& place : board->places) {
        EXPECT_GE(Contrast::Ratio(place.nameTxt->color, place.bgImg->color), 4.5f) << place.nameTxt->text;
        EXPECT_LT(Contrast::Ratio(place.nameTxt->color, place.bgImg->color), 4.7f) << "no further than needed";
    }
    rows_[0].col = Color::white;
    board->Data(list_);
    EXPECT_EQ(board->places[0].nameTxt->color, Color::white) << "readable already";
}

} // namespace
} // namespace nb
