/*
 * Checks the name tags and edge pointers drawn for fighters by reading back the GUI draw list of
 * the last frame. The fixture places one bot in view and one out of view, and the tests vary the
 * follow mode, kills, health, distances and camera direction before stepping a frame. Drawn icons
 * are found by texture and then told apart by position. Other tests call the manager, the label
 * function and the ray helper more directly. The follow mode, the state and the kill count live on
 * the game controller, so the fixture sets them anew for each test.
 */
#include "presentation/hwp.h"

#include "combat/bot_spawner.h"
#include "combat/fighter_fixture.h"
#include "combat/leader_board_data.h"
#include "core/a.h"
#include "platform/camera.h"
#include "platform/log.h"
#include "platform/physics/collider.h"
#include "presentation/hwp_ray_helper.h"
#include "presentation/hwp_utility.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nb {
namespace {

using test::FighterTest;

// A camera at (0, 2, -6) looking along +z over a 1000 x 800 screen, the manager measuring from
// it, and two bots: one in view at z = 6, one far to the right, out of view.
class HWPTest : public FighterTest {
  protected:
    void SetUp() override {
        FighterTest::SetUp();
        gc = AddController();
        camera = SceneObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->transform()->SetPosition({0, 2, -6});
        camera->AddComponent<Camera>();
        manager = SceneObject::Create("HudManager")->AddComponent<HWPManager>();
        manager->LocalPlayer = camera;
        seen = Ready<Bot>(false, {0, 0, 6});
        away = Ready<Bot>(false, {40, 0, 6});
        // Pointers depend on how many fighters this list holds, so a test that adds a fighter
        // assigns it again.
        A::BS()->characters = {seen, away};
        GameController::State = GameState::Playing;
        GameController::Kills = 0;
        gc->followType = FollowType::HudPointer;
        seen->CreateName({"Ann", 0, 0, false, true, Color::red});
        away->CreateName({"Bo", 0, 0, false, true, Color::blue});
    }

    // Dereferences without a check, so it is meant for fighters that have a tag component with its
    // info set.
    HWPInfo& Tag(Character* fighter) { return *fighter->GetComponent<HWP>()->info; }
    // The GUI commands of the last frame drawing `texture`.
    std::vector<GUIDrawCommand> Drawn(const std::shared_ptr<Texture2D>& texture) const {
        std::vector<GUIDrawCommand> out;
        for (const GUIDrawCommand& cmd : GUI::drawList())
            if (cmd.kind == GUIDrawCommand::Kind::Texture && cmd.texture == texture) out.push_back(cmd);
        return out;
    }
    std::vector<std::string> Labels() const {
        std::vector<std::string> out;
        for (const GUIDrawCommand& cmd : GUI::drawList())
            if (cmd.kind == GUIDrawCommand::Kind::Label) out.push_back(cmd.text);
        return out;
    }
    static Vec2 Centre(const GUIDrawCommand& cmd) {
        // Goes through the command's own matrix, because a turned pointer is not drawn where its
        // bare rectangle lies.
        return Vec2(cmd.matrix.MultiplyPoint3x4(Vec3(cmd.rect.center(), 0)));
    }
    // The GUI point (y down) the camera projects a world point to.
    Vec2 Projected(Vec3 world) const {
        // Viewport coordinates run from 0 to 1 with y up, while the GUI has y down, hence 1 - y.
        // On a 1000 x 800 screen, (0.5, 0.75) becomes (500, 200).
        Vec3 v = Camera::main()->WorldToViewportPoint(world);
        return {v.x * float(Screen::width), (1 - v.y) * float(Screen::height)};
    }
    // Both bots' tags use the same icon texture, so a tag is recognised by its centre lying within
    // half a pixel of the expected point.
    size_t IconsAt(Vec2 point) {
        size_t n = 0;
        for (const GUIDrawCommand& cmd : Drawn(Tag(seen).m_Icon))
            n += (Centre(cmd) - point).magnitude() < 0.5f;
        return n;
    }

    GameController* gc = nullptr;
    SceneObject* camera = nullptr;
    HWPManager* manager = nullptr;
    Bot* seen = nullptr;
    Bot* away = nullptr;
};

TEST_F(HWPTest, WhatEachModeDrawsForFightersInAndOutOfView) {
    // For one mode: whether the tag in view, the pointer to the fighter out of view and the text
    // beside that pointer are drawn.
    struct Case {
        FollowType mode;
        bool tags, pointers, pointerTexts;
    };
    const Case cases[] = {
        {FollowType::None, false, false, false},
        {FollowType::Hud, true, false, false},
        {FollowType::HudPointer, true, true, true},
        {FollowType::HudPointerOff, true, true, false},
        {FollowType::Follow, false, false, false},
        {FollowType::FollowPointer, false, true, true},
        {FollowType::FollowPointerOff, false, true, false},
    };
    ASSERT_EQ(manager->Huds.size(), 2u);
    for (const Case& c : cases) {
        gc->followType = c.mode;
        Step();
        SCOPED_TRACE(int(c.mode));
        const Vec2 over = Projected(seen->tf()->position() + Tag(seen).Offset);
        EXPECT_EQ(IconsAt(over), c.tags ? 1u : 0u) << "the tag sits at the projected point";
        std::vector<GUIDrawCommand> arrows = Drawn(Tag(away).arrow.ArrowIcon);
        ASSERT_EQ(arrows.size(), c.pointers ? 1u : 0u) << "only the fighter out of view gets a pointer";
        if (c.pointers) {
            Vec2 at = Centre(arrows[0]);
            // The pointer's centre stops half its size short of the border, so the whole icon
            // stays on the screen.
            EXPECT_NEAR(at.x, Screen::width - Tag(away).arrow.size / 2, 0.5f) << "at the right edge";
            EXPECT_GT(at.y, 0);
            EXPECT_LT(at.y, Screen::height);
            // The pointer's tip (the texture's bottom edge) is turned towards the fighter.
            const Rect& r = arrows[0].rect;
            Vec2 tip(arrows[0].matrix.MultiplyPoint3x4({r.center().x, r.yMax(), 0}));
            // On a square icon the tip lies half a side from the centre. Asking for 0.4 of a side
            // to the right allows a tilt of up to about 37 degrees.
            EXPECT_GT(tip.x - at.x, 0.4f * r.width);
        }
        size_t named = 0, pointerTexts = 0;
        for (const std::string& label : Labels()) {
            // rfind with position 0 tests for a prefix, which leaves the distance open. Tag and
            // pointer labels differ in the separator as well: a bare line break for the tag, a
            // line break and a space for the pointer.
            named += label.rfind("Ann\n<color=whitte>[", 0) == 0;
            pointerTexts += label.rfind("Bo\n <color=whitte>[", 0) == 0;
        }
        EXPECT_EQ(named, c.tags ? 1u : 0u);
        EXPECT_EQ(pointerTexts, c.pointerTexts ? 1u : 0u);
        if (c.mode == FollowType::None) {
            EXPECT_TRUE(GUI::drawList().empty());
        }
    }
}

// Tags label the world: every tag and pointer goes on the GUI's Scene layer, under the screen's
// panels, and the layer is left as the pass found it.
TEST_F(HWPTest, TagsAndPointersAreDrawnUnderThePanels) {
    // This mode draws both tags and pointers, so the loop below sees the two kinds.
    gc->followType = FollowType::HudPointer;
    Step();
    ASSERT_FALSE(GUI::drawList().empty());
    for (const GUIDrawCommand& cmd : GUI::drawList())
        EXPECT_EQ(cmd.layer, GUILayer::Scene);
    // The layer is global state: left on Scene, it would put whatever is drawn next under the
    // panels too.
    EXPECT_EQ(GUI::layer, GUILayer::Top);
}

TEST_F(HWPTest, PointersWaitUntilEnoughFightersHaveFallen) {
    gc->showFollowLive = 1;
    A::BS()->characters = {seen, away, Ready<Bot>(false, {0, 0, 20})};
    Step();
    EXPECT_TRUE(Drawn(Tag(away).arrow.ArrowIcon).empty()) << "0 kills + 1 < 3 fighters";
    // 2 kills + 1 is 3, no longer less than the 3 fighters, so the pointer appears.
    GameController::Kills = 2;
    Step();
    EXPECT_EQ(Drawn(Tag(away).arrow.ArrowIcon).size(), 1u);
}

TEST_F(HWPTest, TagsBehindTheLocalPlayerOrOfFallenFightersAreNotDrawn) {
    gc->followType = FollowType::Hud;
    camera->transform()->SetEulerAngles({0, 180, 0}); // the tags' points are behind it now
    Step();
    EXPECT_TRUE(Drawn(Tag(seen).m_Icon).empty());
    camera->transform()->SetEulerAngles(Vec3::zero);
    // The live flag and the health are separate reasons to hide a tag, so each is tried while the
    // other still says alive.
    seen->data.isLive = false;
    Step();
    EXPECT_EQ(IconsAt(Projected(seen->tf()->position() + Tag(seen).Offset)), 0u);
    seen->data.isLive = true;
    Step();
    // Shows that the tag is back, so its absence below can be put down to the health alone.
    ASSERT_EQ(IconsAt(Projected(seen->tf()->position() + Tag(seen).Offset)), 1u);
    seen->SetHealth(0); // killed, not yet destroyed
    Step();
    EXPECT_EQ(IconsAt(Projected(seen->tf()->position() + Tag(seen).Offset)), 0u);
}

TEST_F(HWPTest, WithoutAPointerATagBeyondTheEdgeIsClampedInside) {
    gc->followType = FollowType::Hud;
    // With the arrow off, the tag itself has to stand in for the fighter out of view.
    Tag(away).arrow.ShowArrow = false;
    Step();
    std::vector<GUIDrawCommand> icons = Drawn(Tag(away).m_Icon);
    ASSERT_EQ(icons.size(), 2u); // both fighters' tags
    // The second icon belongs to the second bot. Its centre is held clampBorder short of the right
    // edge, although the fighter is far beyond it.
    EXPECT_FLOAT_EQ(Centre(icons[1]).x, Screen::width - manager->clampBorder);
}

TEST_F(HWPTest, TheAlphaPulsesDownFromOneAndBackUp) {
    // Not registered with the manager, so the direct calls below are what moves its alpha.
    HWPInfo hud;
    hud.color.a = 1;
    // One frame of 0.25 seconds fixes the frame time, and no frame runs inside the loop, so each
    // call moves by the same 0.125. Eight calls take 1 down to 0, where the direction turns. These
    // steps are exact in binary, so no rounding error builds up.
    engine_->RunFrames(1, 0.25f); // steps of 0.125
    const float expected[] = {0.875f, 0.75f, 0.625f, 0.5f, 0.375f, 0.25f, 0.125f, 0, 0.125f, 0.25f};
    for (float alpha : expected) {
        manager->Palpating(hud);
        EXPECT_FLOAT_EQ(hud.color.a, alpha);
    }
}

TEST_F(HWPTest, DistanceLabelsRoundAndGroupThousands) {
    struct Case {
        const char* text;
        float distance;
        const char* separator;
        const char* label;
    };
    // Rounding comes before grouping, so 999.6 becomes 1,000 with a comma. 6.5 rounds up to 7, not
    // to the even 6. An empty name drops its separator as well, leaving no blank first line.
    const Case cases[] = {
        {"", 1234.4f, "\n", "<color=whitte>[1,234m]</color>"},
        {"ANN", 6.5f, "\n", "ANN\n<color=whitte>[7m]</color>"},
        {"ANN", 999.6f, "\n ", "ANN\n <color=whitte>[1,000m]</color>"},
        {"", 1234567, "\n", "<color=whitte>[1,234,567m]</color>"},
        {"", 0, "\n", "<color=whitte>[0m]</color>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HWPDistanceLabel(c.text, c.distance, c.separator), c.label);
}

TEST_F(HWPTest, DistanceLimitsHideTagsButTheLimitItselfStillDraws) {
    gc->followType = FollowType::Hud;
    const float d = manager->GetHudDistance(0);
    // Both limits equal the current distance, so a comparison that included the limit itself would
    // hide the tag on one side or the other.
    Tag(seen).HideOnCloseDistance = d;
    Tag(seen).HideOnLargeDistance = d;
    Step();
    // Two icons, because the other bot's tag shares the texture and keeps its own limits. Raising
    // the near limit to d + 1 then hides just the first.
    EXPECT_EQ(Drawn(Tag(seen).m_Icon).size(), 2u);
    Tag(seen).HideOnCloseDistance = d + 1;
    Step();
    EXPECT_EQ(Drawn(Tag(seen).m_Icon).size(), 1u);
}

TEST_F(HWPTest, ListUpkeepAndItsLogLines) {
    std::vector<std::string> logged;
    // The callback refers to the local vector, so the subscription has to end before the test
    // returns.
    LogToken token = Log::Subscribe([&](const LogMessage& m) { logged.push_back(m.text); });

    // An entry that is not in the list is merely logged, while an index past the end throws.
    manager->RemoveHud(std::make_shared<HWPInfo>());
    EXPECT_EQ(logged, std::vector<std::string>{"Huds list don't contain this hud!"});
    EXPECT_THROW(manager->RemoveHud(5), std::out_of_range);

    auto tag = seen->GetComponent<HWP>();
    tag->Hide();
    EXPECT_TRUE(Tag(seen).Hide);
    tag->Show();
    EXPECT_FALSE(Tag(seen).Hide);

    // A destroyed target drops its entry; the others are still drawn in the same pass.
    gc->followType = FollowType::Hud;
    Destroy(seen->go());
    // The target is still there during the first frame, so it takes the pass of the second to find
    // it missing and drop the entry.
    Step(2); // gone at the end of the first frame
    ASSERT_EQ(manager->Huds.size(), 1u);
    EXPECT_EQ(manager->Huds[0].get(), &Tag(away));
    EXPECT_EQ(Drawn(Tag(away).m_Icon).size(), 1u);

    // Without a manager a new tag is never registered, and Show only warns.
    logged.clear();
    Destroy(manager->go());
    Step();
    EXPECT_EQ(HWPManager::instance(), nullptr);
    // Creating the fighter logs the first line, since its tag finds no manager, and the explicit
    // Show logs the second. Neither may crash.
    Bot* late = Ready<Bot>(false, {0, 0, 9});
    late->GetComponent<HWP>()->Show();
    EXPECT_EQ(logged, (std::vector<std::string>{"Need have a Hud Manager in scene",
                                                "the instance of zq_HudManager in scene wasn't found."}));
    Log::Unsubscribe(token);
}

TEST_F(HWPTest, TheRayHelperShowsTheDynamicTagItLooksAt) {
    // Starts hidden and marked as dynamic, so becoming visible must be the ray helper's doing.
    Tag(seen).ShowDynamically = true;
    Tag(seen).Hide = true;
    SceneObject* eye = SceneObject::Create("Eye");
    // At height 1, a ray along +z meets the body of the bot standing at z = 6.
    eye->transform()->SetPosition({0, 1, 0});
    auto* helper = eye->AddComponent<HWPRayHelper>();
    Step(2);
    EXPECT_FALSE(Tag(seen).Hide) << "looking along +z at the fighter";
    // Now the ray runs along +x at z = 0, while the other bot stands at z = 6, so it meets neither
    // of them.
    eye->transform()->SetEulerAngles({0, 90, 0});
    Step(2);
    EXPECT_TRUE(Tag(seen).Hide) << "looking at nothing";
    // The fighter is about 6 units away, so a reach of 1 falls short even when looking straight at
    // it, and the tag must stay hidden.
    helper->DistanceCheck = 1;
    eye->transform()->SetEulerAngles(Vec3::zero);
    Step(2);
    EXPECT_TRUE(Tag(seen).Hide) << "too short to reach";
}

} // namespace
} // namespace nb
