/*
 * Checks where a fighter's name and score pop-ups appear under three follow modes: no tag, a HUD
 * tag, or a world-space text. SetUp registers the templates and makes the controller and tag
 * manager before a bot is stepped through its first frame at (2, 0, 7). Tests that depend on the
 * mode set followType before CreateName, because the mode decides where the row's text and colour
 * go. RemoveName is then checked in the same mode.
 */
#include "combat/character.h"

#include "behaviours/follow.h"
#include "combat/fighter_fixture.h"
#include "combat/leader_board_data.h"
#include "content/fighter_templates.h"
#include "platform/resources.h"
#include "presentation/hwp.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace nb {
namespace {

using test::FighterTest;

class CharacterNameTest : public FighterTest {
  protected:
    void SetUp() override {
        FighterTest::SetUp();
        RegisterFighterTemplates();
        gc = AddController();
        manager = SceneObject::Create("Huds")->AddComponent<HWPManager>();
        fighter = Ready<Bot>(false, {2, 0, 7});
    }
    HWPInfo& Tag() { return *fighter->GetComponent<HWP>()->info; }
    SceneObject* FollowName() { return SceneObject::Find("FollowName(Clone)"); }
    // The floating objects are made at unit scale whatever their template's.
    void ScaleTemplate(const char* path) {
        // The scale is changed on the template itself, so the old value is saved first. A clone
        // that copied its template would measure 2 and fail the Vec3::one checks.
        Transform* t = Resources::Load(path)->transform();
        scaled.emplace_back(t, t->localScale());
        t->SetLocalScale({2, 2, 2});
    }
    void TearDown() override {
        // Entries are restored front to back, so scale a given template only once per test: a
        // second call would save 2 and restore it last.
        for (auto& [t, scale] : scaled)
            t->SetLocalScale(scale);
        FighterTest::TearDown();
    }
    std::vector<std::pair<Transform*, Vec3>> scaled;

    const LeaderBoardData row{"Ann", 0, 0, false, true, Color(0.1f, 0.8f, 0.3f, 1)};
    GameController* gc = nullptr;
    HWPManager* manager = nullptr;
    Character* fighter = nullptr;
};

TEST_F(CharacterNameTest, WithoutNameTagsOnlyTheRowIsKept) {
    gc->followType = FollowType::None;
    fighter->CreateName(row);
    EXPECT_EQ(fighter->data.name, "Ann");
    EXPECT_EQ(Tag().text, "");
    EXPECT_EQ(FollowName(), nullptr);
    // A marker shows that RemoveName leaves the tag alone in this mode; with the text already
    // empty, clearing it would go unnoticed.
    Tag().text = "kept";
    fighter->RemoveName();
    EXPECT_EQ(Tag().text, "kept");
}

TEST_F(CharacterNameTest, TheTagTakesTheNameColourAndScreenSizes) {
    gc->followType = FollowType::HudPointer;
    gc->isNameUppercase = true;
    fighter->CreateName(row);
    EXPECT_EQ(Tag().text, "ANN");
    EXPECT_EQ(Tag().color, row.col);
    EXPECT_EQ(Tag().character.get(), fighter);
    EXPECT_EQ(FollowName(), nullptr) << "no world-space name in the HUD modes";
    // Sized from the shorter screen side, portrait or landscape.
    struct Case {
        int width, height, unit;
    };
    // The expected unit is about 6% of the shorter side: 1000 gives 60, and 720 gives 43.2, which
    // the integer font size holds as 43. CreateName is called again after each resize to pick up
    // the new size.
    for (Case c : {Case{1000, 1600, 60}, Case{1280, 720, 43}, Case{720, 1280, 43}}) {
        Screen::SetSize(c.width, c.height);
        fighter->CreateName(row);
        EXPECT_NEAR(Tag().arrow.size, float(c.unit), 0.5f) << c.width << "x" << c.height;
        EXPECT_EQ(manager->TextStyle.fontSize, c.unit) << c.width << "x" << c.height;
        EXPECT_NEAR(manager->TextStyle.contentOffset.y, -1.6f * Tag().arrow.size, 1e-3f);
    }

    fighter->RemoveName();
    EXPECT_EQ(Tag().text, "");
    EXPECT_EQ(Tag().arrow.size, 0);
}

TEST_F(CharacterNameTest, FollowModesMakeAWorldSpaceNameThatFollows) {
    gc->followType = FollowType::Follow;
    DestroyImmediate(fighter->GetComponent<HWP>()); // the floating name does not need a tag
    ScaleTemplate("Main/FollowName");
    fighter->CreateName(row);
    SceneObject* name = FollowName();
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->transform()->parent(), gc->transform());
    EXPECT_EQ(name->transform()->position(), Vec3(2, 0, 7));
    EXPECT_EQ(name->transform()->localScale(), Vec3::one);
    EXPECT_EQ(name->GetComponent<Follow>()->followTf.get(), fighter->tf());
    TextMesh* text = name->transform()->GetChild(0)->sceneObject()->GetComponent<TextMesh>();
    EXPECT_EQ(text->text, "Ann");
    EXPECT_EQ(text->color, row.col);
    fighter->RemoveName();
    EXPECT_EQ(text->text, "");
}

TEST_F(CharacterNameTest, AddScoreFloatsAtTheFighterUnlessGivenAPlace) {
    ScaleTemplate("Main/AddScore");
    // Vec3::zero counts as no place given, so the score appears at the fighter.
    fighter->AddScore(Vec3::zero, 5, 0.5f);
    SceneObject* score = SceneObject::Find("AddScore(Clone)");
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->transform()->position(), Vec3(2, 0, 7));
    EXPECT_EQ(score->transform()->localScale(), Vec3::one);
    EXPECT_EQ(score->transform()->GetChild(0)->sceneObject()->GetComponent<TextMesh>()->text, "+5");
    // 0.6 s rounds to 38 frames, about 0.594 s, which is past the 0.5 s lifetime. With the first
    // score gone, the next Find can only return the second.
    Run(0.6f);
    EXPECT_EQ(SceneObject::Find("AddScore(Clone)"), nullptr);
    fighter->AddScore({1, 2, 3}, 12, 1);
    EXPECT_EQ(SceneObject::Find("AddScore(Clone)")->transform()->position(), Vec3(1, 2, 3));
}

} // namespace
} // namespace nb
