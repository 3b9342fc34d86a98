// The name tags' screen geometry, number by number: the icon's scale and caps, the label over it,
// the pointer, the edge icon and the texts beside it, the edge point, the retina scale and the
// pulse. Every expected figure below is worked by hand from the tag rules for a 1000 x 800
// screen seen by a camera at the origin looking along +z (vertical field of view 60 degrees,
// aspect 1.25), which is also the local player the distances are measured from.
#include "presentation/hwp.h"

#include "core/core_fixture.h"
#include "platform/camera.h"
#include "platform/scene_object.h"
#include "platform/screen.h"
#include "presentation/hwp_utility.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace nb {
namespace {

using test::CoreTest;

constexpr float kDt = 1 / 64.0f;

class HWPGeometryTest : public CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        Screen::SetSize(1000, 800);
        gc = AddController();
        gc->followType = FollowType::HudPointer;
        camera = SceneObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<Camera>();
        manager = SceneObject::Create("HudManager")->AddComponent<HWPManager>();
        manager->LocalPlayer = camera;
        manager->offScreenArrowDis = 40; // apart from offScreenNameDis (100)
        engine_->RunFrames(1, kDt);      // the controller's first run sets the state
        GameController::State = GameState::Playing;
    }

    // A tag of no fighter on an object at `at`, with a 20 x 10 icon and a pointer, not pulsing.
    HWPInfo& Tag(Vec3 at) {
        SceneObject* target = SceneObject::Create("Target");
        target->transform()->SetPosition(at);
        auto hud = std::make_shared<HWPInfo>();
        hud->m_Target = target;
        hud->m_Icon = icon;
        hud->arrow.ArrowIcon = arrowIcon;
        hud->isPalpitin = false;
        hud->ShowDistance = false;
        manager->CreateHud(hud);
        return *hud;
    }
    void Draw() { engine_->RunFrames(1, kDt); }

    std::vector<GUIDrawCommand> Drawn(GUIDrawCommand::Kind kind,
                                      const std::shared_ptr<Texture2D>& texture) const {
        std::vector<GUIDrawCommand> out;
        for (const GUIDrawCommand& cmd : GUI::drawList())
            if (cmd.kind == kind && (kind == GUIDrawCommand::Kind::Label || cmd.texture == texture))
                out.push_back(cmd);
        return out;
    }
    GUIDrawCommand Only(GUIDrawCommand::Kind kind,
                        const std::shared_ptr<Texture2D>& texture = nullptr) const {
        std::vector<GUIDrawCommand> found = Drawn(kind, texture);
        EXPECT_EQ(found.size(), 1u);
        return found.empty() ? GUIDrawCommand{} : found[0];
    }

    std::shared_ptr<Texture2D> icon = std::make_shared<Texture2D>(20, 10);
    std::shared_ptr<Texture2D> arrowIcon = std::make_shared<Texture2D>(8, 8);
    GameController* gc = nullptr;
    SceneObject* camera = nullptr;
    HWPManager* manager = nullptr;
};

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 0.01f);
    EXPECT_NEAR(r.y, y, 0.01f);
    EXPECT_NEAR(r.width, w, 0.01f);
    EXPECT_NEAR(r.height, h, 0.01f);
}

// The tag over a target straight ahead at distance d, drawn at the screen centre (500, 400).
TEST_F(HWPGeometryTest, TheIconScalesWithDistanceUpToItsCaps) {
    struct Case {
        const char* what;
        HWPType type;
        float distance, maxSize, iconSize;
        int iconW, iconH;
        float w, h; // the icon's drawn size
    };
    const Case cases[] = {
        // ((10 + 50) / 25) * 0.9 + 0.1 = 2.26
        {"decreasing", HWPType::Decreasing, 10, 50, 50, 20, 10, 45.2f, 22.6f},
        // ((50 - 10) / 25) * 0.9 + 0.1 = 1.54
        {"increasing", HWPType::Increasing, 10, 50, 50, 20, 10, 30.8f, 15.4f},
        {"none: the manager's IconSize", HWPType::None, 10, 50, 0.5f, 20, 10, 10, 5},
        // 2.26 * 40 = 90.4 reaches m_MaxSize: the width is capped, the height not
        {"size cap", HWPType::Decreasing, 10, 50, 50, 40, 10, 50, 22.6f},
        // 40 > m_MaxSize 30, so the distance counts as 50: ((50 + 50) / 25) * 0.9 + 0.1 = 3.7
        {"distance cap", HWPType::Decreasing, 40, 30, 50, 4, 2, 14.8f, 7.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        manager->Huds.clear();
        manager->IconSize = c.iconSize;
        HWPInfo& hud = Tag({0, 0, c.distance});
        hud.m_TypeHud = c.type;
        hud.m_MaxSize = c.maxSize;
        hud.m_Icon = std::make_shared<Texture2D>(c.iconW, c.iconH);
        Draw();
        ExpectRect(Only(GUIDrawCommand::Kind::Texture, hud.m_Icon).rect, 500 - c.w / 2, 400 - c.h / 2, c.w,
                   c.h);
    }
}

TEST_F(HWPGeometryTest, TheLabelStandsOverTheIconTenPixelsRight) {
    HWPInfo& hud = Tag({0, 0, 10});
    hud.text = "ANN";
    Draw();
    const Rect label = Only(GUIDrawCommand::Kind::Label).rect;
    ASSERT_GT(label.width, 0);
    // The icon is 22.6 high: the label's centre is (500 + 10, 400 - (11.3 + 5)).
    EXPECT_NEAR(label.x + label.width / 2, 510, 0.01f);
    EXPECT_NEAR(label.y + label.height / 2, 383.7f, 0.01f);
}

// Targets off screen to the right (100, 0, 10), left (-100, 0, 10) and above (0, 100, 10). For
// the right one the pointer runs to px = ((0.995037 / 5 * 20) / 1.25 + 0.5) * 1000 = 3684.1 at
// py = 400, angle 0; the edge point is 15 (half the pointer's 30) inside the right edge.
TEST_F(HWPGeometryTest, ThePointerAndTheEdgeIconStandAtTheEdgePoint) {
    struct Case {
        const char* what;
        Vec3 at;
        Vec2 arrow; // the pointer's centre: the edge point, 40 (offScreenArrowDis) back towards the centre
        Vec2 icon;  // the edge icon's corner: inside 20 px of the edges
    };
    const Case cases[] = {
        {"right", {100, 0, 10}, {985 - 40, 400}, {1000 - 25 - 20, 400}},
        {"left", {-100, 0, 10}, {15 + 40, 400}, {20, 400}},
        {"above", {0, 100, 10}, {500, 15 + 40}, {500, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        manager->Huds.clear();
        Tag(c.at);
        Draw();
        const GUIDrawCommand arrow = Only(GUIDrawCommand::Kind::Texture, arrowIcon);
        EXPECT_NEAR(arrow.rect.center().x, c.arrow.x, 0.01f);
        EXPECT_NEAR(arrow.rect.center().y, c.arrow.y, 0.01f);
        EXPECT_NEAR(arrow.rect.width, 30, 0.01f);
        ExpectRect(Only(GUIDrawCommand::Kind::Texture, icon).rect, c.icon.x, c.icon.y, 25, 25);
    }
}

TEST_F(HWPGeometryTest, TextsBesideThePointerKeepInsideTheirBounds) {
    struct Case {
        const char* what;
        Vec3 at;
        bool showDistance;
        // the label's centre from its own width and height (tw, th)
        float (*x)(float tw), (*y)(float th);
    };
    const Case cases[] = {
        // distance texts: x capped at 1000 - 25 - 10 - tw, raised to tw + 25 + 30; y raised to th + 25 + 35
        {"right", {100, 0, 10}, true, [](float tw) { return 965 - tw; }, [](float) { return 400.0f; }},
        {"left", {-100, 0, 10}, true, [](float tw) { return tw + 55; }, [](float) { return 400.0f; }},
        {"above", {0, 100, 10}, true, [](float) { return 500.0f; }, [](float th) { return th + 60; }},
        // the name alone: offScreenNameDis (100) back from the edge point (985, 400)
        {"name", {100, 0, 10}, false, [](float) { return 885.0f; }, [](float) { return 400.0f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        manager->Huds.clear();
        HWPInfo& hud = Tag(c.at);
        hud.text = "ANN";
        hud.ShowDistance = c.showDistance;
        Draw();
        const Rect label = Only(GUIDrawCommand::Kind::Label).rect;
        ASSERT_GT(label.width, 0);
        EXPECT_NEAR(label.x + label.width / 2, c.x(label.width), 0.01f);
        EXPECT_NEAR(label.y + label.height / 2, c.y(label.height), 0.01f);
    }
}

TEST_F(HWPGeometryTest, TheEdgePointIsHalfTheSizeInsideTheBorder) {
    struct Case {
        float h, v, size;
        Vec2 edge;
    };
    const Case cases[] = {
        {3684.12f, 400, 30, {985, 400}}, // right
        {-500, 400, 30, {15, 400}},      // left
        {500, -2784, 30, {500, 15}},     // top
        {1500, 1200, 30, {985, 788}},    // slope 0.8, the screen's own: the side edge, k = 485 / 1000
        {600, 1400, 40, {538, 780}},     // bottom: k = (400 - 20) / 1000, x = 500 + 100 k
    };
    for (const Case& c : cases) {
        const Vec2 edge = HWPUtility::GetPivot(c.h, c.v, c.size);
        EXPECT_NEAR(edge.x, c.edge.x, 0.01f) << c.h << ", " << c.v;
        EXPECT_NEAR(edge.y, c.edge.y, 0.01f) << c.h << ", " << c.v;
    }
}

TEST_F(HWPGeometryTest, TheRetinaScaleBlendsWidthAndHeightByTheMatch) {
    struct Case {
        Vec2 reference;
        float match, scale;
    };
    const Case cases[] = {
        {{500, 400}, 0, 2},           // 1000 / 500
        {{500, 800}, 0, 2},           // the width alone
        {{500, 800}, 1, 1},           // the height alone: 800 / 800
        {{500, 800}, 0.5f, 1.41421f}, // 2^(1 + (0 - 1) * 0.5)
        {{500, 800}, 3, 1},           // the match is clamped to 1
    };
    manager->AutoScale = false;
    for (const Case& c : cases) {
        manager->m_ReferenceResolution = c.reference;
        manager->m_MatchWidthOrHeight = c.match;
        EXPECT_NEAR(HWPUtility::RetineAspect(), c.scale, 1e-4f)
            << c.reference.x << "x" << c.reference.y << " " << c.match;
    }
    // The edge icon of a target to the right, scaled by 2.
    manager->m_ReferenceResolution = {500, 400};
    manager->m_MatchWidthOrHeight = 0;
    Tag({100, 0, 10});
    Draw();
    ExpectRect(Only(GUIDrawCommand::Kind::Texture, icon).rect, 955 * 2, 400 * 2, 50, 50);
}

TEST_F(HWPGeometryTest, EachDrawOfATagPulsesItsAlphaOnce) {
    struct Case {
        const char* what;
        Vec3 at;
    };
    const Case cases[] = {{"over its target", {0, 0, 10}}, {"at the edge", {100, 0, 10}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        manager->Huds.clear();
        HWPInfo& hud = Tag(c.at);
        hud.isPalpitin = true;
        Draw();
        EXPECT_FLOAT_EQ(hud.color.a, 1 - kDt * 0.5f);
        EXPECT_TRUE(hud.tip);
    }
}

} // namespace
} // namespace nb
