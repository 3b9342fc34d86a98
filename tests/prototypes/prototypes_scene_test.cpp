/*
 * Checks the prototypes scene as a whole, and the building templates its street is made from. The
 * template test measures every mesh vertex against the building's box. The scene tests load the
 * registered scene on a fixed screen with a fixed random seed, run one frame so that the street
 * gets built, and then act on it through scripted keys and drags. The Player object carries all
 * three drag controllers, and digit keys choose which one runs. State carries over between the
 * steps of a test, so their order matters.
 */
#include "prototypes/prototypes_scene.h"

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/random.h"
#include "platform/render/mesh_renderer.h"
#include "platform/resources.h"
#include "platform/screen.h"
#include "prototypes/cam_rot.h"
#include "prototypes/forward_house_spawner.h"
#include "prototypes/player_controllers.h"
#include "prototypes/shop_templates.h"
#include "prototypes/water.h"
#include "support/near.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace nb {
namespace {

constexpr test::Near ExpectNear{2e-3f};

// The templates are built without an engine here, so no engine's end destroys them.
class ShopTemplates : public ::testing::Test {
  protected:
    // The registry is shared by the whole process, so it is emptied to keep these templates out of
    // later tests.
    void TearDown() override { Resources::Clear(); }
};

// Every part of a building template keeps within its box, but for what stands out in front of
// the street face (+x): awnings, steps, signs.
TEST_F(ShopTemplates, EachBuildingStandsInsideItsBoxColliderApartFromItsStreetFront) {
    RegisterShopTemplates();
    // Compares the counts first, so a building missing from the registry, or an extra one under
    // Shop, stops the test before the details.
    ASSERT_EQ(Resources::LoadAll("Shop").size(), kShopBuildings.size());
    for (const ShopBuilding& b : kShopBuildings) {
        SCOPED_TRACE(b.name);
        SceneObject* root = Resources::Load(std::string("Shop/") + b.name);
        ASSERT_TRUE(root);
        auto* box = root->GetComponent<BoxCollider>();
        ASSERT_TRUE(box);
        EXPECT_EQ(box->size(), b.size);
        // The template's origin is at ground level, so a building 8 high has its box centre at y =
        // 4 and spans 0 to 8.
        EXPECT_EQ(box->center(), Vec3(0, b.size.y / 2, 0)) << "standing on the ground";

        const Vec3 half = b.size * 0.5f;
        // The first allows for float rounding. The second is how far a part may reach past the
        // street face.
        constexpr float kEps = 1e-3f, kFrontReach = 2;
        for (MeshFilter* part : root->GetComponentsInChildren<MeshFilter>(true)) {
            // A mesh without vertices would pass the loop below without a single check.
            ASSERT_GT(part->sharedMesh->vertexCount(), 0) << part->sceneObject()->name;
            for (Vec3 vertex : part->sharedMesh->vertices()) {
                // The limits below are measured from the world origin, so they fit as long as the
                // root stands there unturned.
                Vec3 p = part->transform()->TransformPoint(vertex);
                const std::string name = part->sceneObject()->name;
                EXPECT_GE(p.y, -kEps) << name;
                EXPECT_LE(p.y, b.size.y + kEps) << name;
                // Buildings stand edge to edge along z, so no overhang is allowed that way, unlike
                // at the street face.
                EXPECT_LE(std::abs(p.z), half.z + kEps) << name << ": into the next building";
                EXPECT_GE(p.x, -half.x - kEps) << name;
                EXPECT_LE(p.x, half.x + kFrontReach) << name;
            }
        }
    }
}

// The scene on a 1280 x 720 screen, stepped headless with a fixed street.
class PrototypesSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Screen size is global state. It is kept here and put back in TearDown so that later
        // tests see the size they expect.
        savedScreen = {Screen::width, Screen::height};
        Screen::SetSize(1280, 720);
        Input::Reset();
        // Seeded before the load and the first frame, in which the street picks its buildings.
        Random::InitState(5);
        RegisterPrototypesScene();
        engine.LoadSceneNow(kPrototypesScene);
        Frame();
        player = SceneObject::Find("Player");
        ASSERT_TRUE(player);
        body = player->GetComponent<Rigidbody>();
    }
    void TearDown() override {
        Input::Reset();
        Screen::SetSize(savedScreen.x, savedScreen.y);
    }
    void Frame(int frames = 1) { engine.RunFrames(frames, 0.02f); }
    void Play(const InputScript& script) {
        auto playing = std::make_shared<InputScript>(script);
        Input::Play(playing);
        while (!playing->finished())
            Frame();
    }
    // All three controllers sit on the same object, so a difference between them comes from each
    // component's own enabled flag.
    bool Running(DragController* c) const { return c->isActiveAndEnabled(); }

    Int2 savedScreen;
    Engine engine;
    SceneObject* player = nullptr;
    Rigidbody* body = nullptr;
};

TEST_F(PrototypesSceneTest, BuildingsLineBothSidesOfTheStreet) {
    auto* street = FindObjectOfType<ForwardHouseSpawner>();
    ASSERT_TRUE(street);
    EXPECT_GE(street->leftLen, 100);
    EXPECT_GE(street->rightLen, 100);
    int left = 0, right = 0;
    for (Transform* building : street->tf()->children()) {
        EXPECT_NE(building->GetComponent<BoxCollider>(), nullptr);
        (building->position().x < 0 ? left : right) += 1;
        EXPECT_GE(std::abs(building->position().x), street->roadWidth / 2) << "off the road";
    }
    EXPECT_GE(left, 5);
    EXPECT_GE(right, 5);
}

TEST_F(PrototypesSceneTest, DigitKeysPickTheOneControllerThatRuns) {
    auto* smash = player->GetComponent<PlayerSmashController>();
    auto* sweep = player->GetComponent<PlayerSweepController>();
    auto* vortex = player->GetComponent<PlayerVortexController>();
    ASSERT_TRUE(smash && sweep && vortex);
    EXPECT_TRUE(Running(smash));
    EXPECT_FALSE(Running(sweep));
    EXPECT_FALSE(Running(vortex));

    const struct {
        const char* typed;
        // The controller expected after the keys. The cases run in order on one scene: 7 has no
        // controller and leaves vortex running, x is skipped before 1, and in "32" the later key
        // wins.
        DragController* runs;
    } cases[] = {{"2", sweep}, {"3", vortex}, {"7", vortex}, {"x1", smash}, {"32", sweep}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Play(InputScript().Type(c.typed));
        // The casts give the list a single element type, which a braced list of different pointer
        // types would not have.
        for (DragController* controller : {static_cast<DragController*>(smash), static_cast<DragController*>(sweep),
                                           static_cast<DragController*>(vortex)})
            EXPECT_EQ(Running(controller), controller == c.runs);
    }
}

TEST_F(PrototypesSceneTest, EachControllerMovesTheBallByAScriptedDrag) {
    const Vec3 start = body->position();
    ExpectNear(start, kPlayerStart);

    Play(InputScript().Drag({640, 300}, {740, 400}, 10)); // smash: 100 px right and up
    // The drag's last move waits for the next physics step.
    Frame();
    ExpectNear(body->position(), start + Vec3(2, 0, 2));

    Play(InputScript().Type("2"));
    const Vec3 atSwitch = body->position();
    // A sweep whose target was still the world origin would pull the ball away during these 30
    // frames.
    Frame(30);
    ExpectNear(body->position(), atSwitch); // a sweep waits where the ball stands
    // 100 px up puts the target 2 units ahead. The chase slows as it closes in, so it needs the
    // wait after the drag to reach the target.
    Play(InputScript().Drag({640, 300}, {640, 400}, 5).Wait(300)); // sweep: a target 2 ahead
    ExpectNear(body->position(), atSwitch + Vec3(0, 0, 2));

    Play(InputScript().Type("3"));
    const Vec3 beforeVortex = body->position();
    // Fed by hand instead of by a script, so that the number of steps with the stick pushed out is
    // known exactly.
    Input::FeedPointerDown({640, 300});
    Frame();
    Input::FeedPointerMove({740, 300}); // the stick pushed fully right
    Frame(25); // with the release's own step: 25 steps of 0.02 s at 10 units per second
    Input::FeedPointerUp({740, 300});
    Frame();
    EXPECT_EQ(body->velocity(), Vec3::zero);
    // 25 steps × 0.02 s × 10 units per second is 5 units. One step is worth 0.2, so a tolerance of
    // 0.05 still catches a step too many or too few.
    ExpectNear(body->position(), beforeVortex + Vec3(5, 0, 0), 0.05f);
    ExpectNear(body->rotation() * Vec3::forward, Vec3::right);
}

TEST_F(PrototypesSceneTest, TheWaterFlowsAndTheSignFacesTheCamera) {
    auto* water = FindObjectOfType<Water>();
    ASSERT_TRUE(water);
    Material* material = water->GetComponent<MeshRenderer>()->material();
    // The frame run in SetUp may already have moved the offset, so the test compares the change
    // over one second instead of absolute values.
    const Vec2 before = material->mainTextureOffset();
    Frame(50);
    Vec2 after = material->mainTextureOffset();
    EXPECT_NEAR(after.x - before.x, 0.015f, 1e-4f);
    EXPECT_NEAR(after.y - before.y, -0.01f, 1e-4f);

    auto* sign = FindObjectOfType<CamRot>();
    ASSERT_TRUE(sign);
    ExpectNear(sign->tf()->forward(), Camera::main()->transform()->forward());
}

} // namespace
} // namespace nb
