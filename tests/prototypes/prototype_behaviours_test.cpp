/*
 * Checks three small scene behaviours against a stepped engine: water that scrolls its texture, a
 * sign that copies the main camera's rotation, and a street that lines itself with buildings. Each
 * test builds its objects by hand, steps the engine and reads back the material offset, the
 * rotation or the children placed. The street tests share a fixture that owns the building
 * templates and sorts the placed copies by side. The spawner fills its list at creation and builds
 * its rows in the first step, so a test swaps in its own templates between the two.
 */
#include "prototypes/cam_rot.h"
#include "prototypes/forward_house_spawner.h"
#include "prototypes/water.h"

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/physics/collider.h"
#include "platform/random.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/resources.h"
#include "support/near.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace nb {
namespace {

constexpr test::Near ExpectNear{1e-4f};

// ----------------------------------------------------------------------------------- water

TEST(Water, ScrollsItsOwnMaterialFromTheOffsetItStartsWith) {
    Engine engine;
    auto shared = std::make_shared<Material>("Unlit");
    shared->SetMainTextureOffset({0.2f, 0.3f});
    SceneObject* go = SceneObject::Create("Water");
    auto* renderer = go->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(shared);
    auto* water = go->AddComponent<Water>();

    engine.RunFrames(50, 0.02f); // 50 physics steps: one second
    // The default speeds are 0.015 and -0.01 per second, added to the offset the material had at
    // the start rather than to zero.
    EXPECT_NEAR(water->CurrX, 0.2f + 0.015f, 1e-5f);
    EXPECT_NEAR(water->CurrY, 0.3f - 0.01f, 1e-5f);
    Vec2 offset = renderer->material()->mainTextureOffset();
    EXPECT_NEAR(offset.x, 0.215f, 1e-5f);
    EXPECT_NEAR(offset.y, 0.29f, 1e-5f);
    // Other renderers may use the same shared material, so the scroll must go to the renderer's
    // own copy.
    EXPECT_EQ(shared->mainTextureOffset(), Vec2(0.2f, 0.3f)) << "the shared material keeps still";

    water->SpeedX = 0.5f;
    water->SpeedY = 0;
    // A frame of 0.04 s holds two steps of 0.02 s, so x gains 0.5 × 0.04 = 0.02. Scrolling once
    // per frame by a single step would give half of that.
    engine.RunFrames(1, 0.04f); // one frame, two steps
    EXPECT_NEAR(water->CurrX, 0.215f + 0.02f, 1e-5f);
}

TEST(Water, WithoutARendererDoesNothing) {
    Engine engine;
    auto* water = SceneObject::Create("Water")->AddComponent<Water>();
    engine.RunFrames(10, 0.02f);
    // Without a renderer even the running offset stays at zero, although the speeds are not zero.
    EXPECT_EQ(water->CurrX, 0);
    EXPECT_EQ(water->CurrY, 0);
}

// ----------------------------------------------------------------------------------- CamRot

TEST(CamRot, TurnsWithTheMainCameraWhenThereIsOne) {
    Engine engine;
    auto* sign = SceneObject::Create("Sign")->AddComponent<CamRot>();
    const Quat own = Quat::Euler(0, 10, 0);
    // A turn of its own shows two things: it survives while no camera exists, and it is replaced,
    // not added to, once there is one.
    sign->tf()->SetRotation(own);
    engine.Step(1 / 60.0f);
    EXPECT_EQ(sign->tf()->rotation(), own) << "no camera";

    SceneObject* cam = SceneObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    cam->transform()->SetRotation(Quat::Euler(30, 45, 0));
    engine.Step(1 / 60.0f);
    // Forward alone would leave the roll free, so up is compared too. Vectors also avoid a false
    // mismatch between a quaternion and its negation, which are the same rotation.
    ExpectNear(sign->tf()->forward(), cam->transform()->forward());
    ExpectNear(sign->tf()->up(), cam->transform()->up());
}

// ------------------------------------------------------------------------ ForwardHouseSpawner

class SpawnerTest : public ::testing::Test {
  protected:
    // The spawner picks buildings at random, so a fixed seed makes each run line the same street.
    void SetUp() override { Random::InitState(11); }
    // The templates are created detached, so the fixture destroys them itself. TearDown runs
    // before the fixture's members go, so the engine still exists at this point.
    void TearDown() override {
        for (SceneObject* t : templates)
            DestroyImmediate(t);
    }

    // A building template: lossy scale × box size is its footprint.
    SceneObject* Template(const std::string& name, Vec3 boxSize, Vec3 scale = Vec3::one) {
        SceneObject* t = SceneObject::CreateDetached(name);
        t->transform()->SetLocalScale(scale);
        t->AddComponent<BoxCollider>()->SetSize(boxSize);
        templates.push_back(t);
        return t;
    }
    ForwardHouseSpawner* Spawner(std::vector<SceneObject*> buildings) {
        auto* spawner = SceneObject::Create("Street")->AddComponent<ForwardHouseSpawner>();
        // Replaces whatever the component collected when it was created. It has to happen before
        // the first engine step, because the rows are built then and not again.
        spawner->buildings.assign(buildings.begin(), buildings.end());
        return spawner;
    }
    struct Placed {
        std::string name;
        Vec3 position;
        Vec3 forward;
    };
    // Splits the spawner's children by the sign of x and sorts them along the street, so that the
    // tests do not depend on the order in which the copies were made.
    static std::vector<Placed> Side(const ForwardHouseSpawner& spawner, bool right) {
        std::vector<Placed> side;
        for (Transform* child : spawner.tf()->children())
            if ((child->position().x > 0) == right) side.push_back({child->sceneObject()->name, child->position(), child->forward()});
        std::sort(side.begin(), side.end(), [](const Placed& a, const Placed& b) { return a.position.z < b.position.z; });
        return side;
    }

    Engine engine;
    std::vector<SceneObject*> templates;
};

TEST_F(SpawnerTest, BuildingsFortyDeepGiveThreeASideEndingAt120) {
    auto* spawner = Spawner({Template("House", {12, 8, 40})});
    spawner->startZ = 5;
    engine.Step(1 / 60.0f);

    // Each side adds buildings until its length reaches 100: 40, 80, 120. The length leaves out
    // startZ, which shifts the positions alone.
    EXPECT_EQ(spawner->leftLen, 120);
    EXPECT_EQ(spawner->rightLen, 120);
    std::vector<Placed> left = Side(*spawner, false), right = Side(*spawner, true);
    ASSERT_EQ(left.size(), 3u);
    ASSERT_EQ(right.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        float z = 5 + 20 + 40 * float(i);
        // x is half the default road width of 30 plus half the building's width of 12, so 21 from
        // the middle. z is startZ, the depth already used and half of this building's depth.
        ExpectNear(left[size_t(i)].position, {-6 - 15, 0, z});
        ExpectNear(left[size_t(i)].forward, Vec3::forward);
        ExpectNear(right[size_t(i)].position, {15 + 6, 0, z});
        ExpectNear(right[size_t(i)].forward, Vec3::back); // turned to face the road
    }
    engine.Step(1 / 60.0f);
    EXPECT_EQ(spawner->tf()->childCount(), 6) << "lined once";
}

TEST_F(SpawnerTest, SizeIsScaleTimesBoxAndEachSideEndsAtTheFirstBuildingPast100) {
    auto* spawner = Spawner({Template("Tower", {5, 30, 7}, {2, 1, 3})}); // 10 wide, 21 deep
    spawner->roadWidth = 10;
    engine.Step(1 / 60.0f);
    // Four buildings of 21 reach 84, still short of 100, so a fifth is added and the row ends at
    // 105.
    EXPECT_EQ(spawner->leftLen, 105);
    std::vector<Placed> left = Side(*spawner, false);
    ASSERT_EQ(left.size(), 5u);
    ExpectNear(left.front().position, {-5 - 5, 0, 10.5f});
    ExpectNear(left.back().position, {-10, 0, 84 + 10.5f});
}

TEST_F(SpawnerTest, MixedTemplatesStandEdgeToEdge) {
    auto* spawner = Spawner({Template("Shop", {8, 5, 10}), Template("Hall", {14, 9, 25})});
    engine.Step(1 / 60.0f);
    for (bool right : {false, true}) {
        std::vector<Placed> side = Side(*spawner, right);
        // The far edge of the row so far, starting from the default startZ of 0. The mix is
        // random, so the test follows the edges instead of expecting fixed positions.
        float end = 0;
        for (const Placed& b : side) {
            // Matching the start of the name lets a copy carry a longer name than its template.
            float depth = b.name.starts_with("Hall") ? 25.0f : 10.0f;
            EXPECT_NEAR(b.position.z - depth / 2, end, 1e-3f);
            end += depth;
        }
        EXPECT_GE(end, 100);
        // Takes off the deepest template, so it holds whichever building stands last. A row at 95
        // that adds a Hall ends at 120, and 120 - 25 is below 100.
        EXPECT_LT(end - 25, 100) << "the row stops at the first building past 100";
    }
}

TEST_F(SpawnerTest, TemplatesThatCannotAdvanceARowAreLeftOutAndNoneLeavesTheRoadBare) {
    std::vector<LogMessage> logged;
    // Declared after the list it writes to, so the subscription ends before the list is destroyed.
    ScopedLogSubscription listen([&](const LogMessage& m) { logged.push_back(m); });

    auto* mixed = Spawner({Template("Flat", {10, 5, 0}), Template("Inverted", {10, 5, -4}),
                           Template("Bare", Vec3::zero), Template("Good", {10, 5, 50})});
    // Template() adds a BoxCollider to everything it makes, so the one without a box is built by
    // hand and handed to the fixture for clean-up.
    SceneObject* noBox = SceneObject::CreateDetached("NoBox");
    templates.push_back(noBox);
    mixed->buildings.emplace_back(noBox);
    engine.Step(1 / 60.0f);
    // Two buildings of 50 make exactly 100, which already ends a row. A depth of zero or less
    // would never bring a row to its end.
    EXPECT_EQ(mixed->tf()->childCount(), 4) << "two 50-deep buildings a side";
    EXPECT_EQ(std::count_if(logged.begin(), logged.end(), [](const LogMessage& m) { return m.kind == LogKind::Warning; }),
              4);

    logged.clear();
    auto* none = Spawner({Template("Flat2", {10, 5, 0})});
    auto* empty = Spawner({});
    engine.Step(1 / 60.0f);
    EXPECT_EQ(none->tf()->childCount(), 0);
    EXPECT_EQ(empty->tf()->childCount(), 0);
    // Counts errors alone, one for each spawner left with nothing usable, so a warning about Flat2
    // does not matter.
    EXPECT_EQ(std::count_if(logged.begin(), logged.end(), [](const LogMessage& m) { return m.kind == LogKind::Error; }),
              2);
}

TEST_F(SpawnerTest, AtCreationTakesEveryTemplateUnderShop) {
    Resources::Register("Shop/SpawnerTestKiosk", [](SceneObject& root) {
        root.AddComponent<BoxCollider>()->SetSize({6, 4, 60});
    });
    Resources::Register("Other/SpawnerTestShed", [](SceneObject& root) { root.AddComponent<BoxCollider>(); });
    auto* spawner = SceneObject::Create("Street")->AddComponent<ForwardHouseSpawner>();
    std::vector<std::string> names;
    for (const Ref<SceneObject>& b : spawner->buildings)
        names.push_back(b->name);
    // The list is filled as the component is added, with no engine step. The test looks for its
    // own names rather than a count, since other templates may be registered under Shop in the
    // same process.
    EXPECT_NE(std::find(names.begin(), names.end(), "SpawnerTestKiosk"), names.end());
    EXPECT_EQ(std::find(names.begin(), names.end(), "SpawnerTestShed"), names.end());
}

} // namespace
} // namespace nb
