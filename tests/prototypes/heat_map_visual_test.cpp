/*
 * Tests how heat map visuals turn a grid into a mesh, and how the demo component feeds pointer
 * presses into that grid. A visual given a grid builds one quad per cell at once and listens for
 * changes; a later change only sets a flag, and the rebuild follows at the end of the frame. Tests
 * therefore change cells, look at the flag, run a frame and then read the mesh. The second fixture
 * adds a camera, a visual and the demo component on top of the first, so presses run through the
 * same chain.
 */
#include "prototypes/heat_map_visual.h"
#include "prototypes/testing.h"

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/errors.h"
#include "platform/input.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/resources.h"
#include "platform/screen.h"

#include "platform/ui/ui_system.h"

#include <gtest/gtest.h>

#include <memory>

namespace nb {
namespace {

// A headless engine with input polled each frame and a 4 x 3 heat map of unit cells at the
// origin.
class HeatMapVisualTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Input::Reset();
        UiSystem::JoinFrame(); // input polled once per frame, also when a camera joins too
        grid = std::make_shared<HeatMapGrid>(4, 3, 1.0f, Vec3::zero, HeatMapGridObject::Create);
    }
    void TearDown() override { Input::Reset(); }

    // The mesh filter goes on before the visual, because the visual places its new mesh in the
    // filter when it is created.
    template <class Visual> Visual* AddVisual() {
        SceneObject* go = SceneObject::Create("Visual");
        go->AddComponent<MeshFilter>();
        go->AddComponent<MeshRenderer>();
        return go->AddComponent<Visual>();
    }
    // Reads the first corner only, which is enough because the four corners of a quad share one u
    // coordinate.
    static float U(const Mesh& mesh, int quad) { return mesh.uv()[size_t(4 * quad)].x; }
    void Frame(int frames = 1) { engine.RunFrames(frames, 1 / 60.0f); }

    Engine engine;
    std::shared_ptr<HeatMapGrid> grid;
};

TEST_F(HeatMapVisualTest, SetGridBuildsOneQuadPerCellSamplingItsValue) {
    auto* visual = AddVisual<HeatMapGenericVisual>();
    ASSERT_TRUE(visual->mesh);
    EXPECT_EQ(visual->GetComponent<MeshFilter>()->sharedMesh, visual->mesh);
    EXPECT_EQ(visual->mesh->vertexCount(), 0) << "empty until it has a grid";

    // Writing the field directly raises no event, unlike AddValue, so it has to happen before
    // SetGrid builds the mesh.
    grid->GetGridObject(2, 1)->value = 40;
    visual->SetGrid(grid);
    const Mesh& mesh = *visual->mesh;
    EXPECT_EQ(mesh.vertexCount(), 4 * 12);
    EXPECT_EQ(mesh.triangles().size(), 6u * 12);
    // 2 * 3 + 1 = 7, so the quad's vertices start at 28. Its value 40 becomes u = 40 / 100 = 0.4.
    const int quad = 2 * 3 + 1; // x * height + y
    EXPECT_FLOAT_EQ(U(mesh, quad), 0.4f);
    for (int corner = 0; corner < 4; ++corner)
        EXPECT_EQ(mesh.uv()[size_t(4 * quad + corner)], Vec2(0.4f, 0)) << "one column of the ramp";
    EXPECT_EQ(mesh.vertices()[size_t(4 * quad)], Vec3(2, 2, 0)) << "upper-left corner of cell (2, 1)";
    EXPECT_EQ(mesh.vertices()[size_t(4 * quad + 2)], Vec3(3, 1, 0));
}

TEST_F(HeatMapVisualTest, ChangesWithinAFrameCostOneRebuildAfterTheFrame) {
    auto* visual = AddVisual<HeatMapGenericVisual>();
    visual->SetGrid(grid);
    // How far the version moves in one rebuild is not assumed; it is measured with a second
    // SetGrid and used as the unit below.
    const uint64_t afterFirst = visual->mesh->version();
    grid->GetGridObject(0, 0)->AddValue(10);
    visual->SetGrid(grid); // a second rebuild, to measure what one costs
    const uint64_t perRebuild = visual->mesh->version() - afterFirst;
    // Clears the request left by the change to cell (0, 0), so the flag checked next can come only
    // from the two changes that follow.
    visual->updateMesh = false;

    grid->GetGridObject(1, 0)->AddValue(30);
    grid->GetGridObject(3, 2)->AddValue(70);
    EXPECT_TRUE(visual->updateMesh);
    // Quad 3 is cell (1, 0), as 1 * 3 + 0; quad 11 further down is cell (3, 2), as 3 * 3 + 2.
    EXPECT_FLOAT_EQ(U(*visual->mesh, 3), 0) << "nothing redrawn before the frame ends";
    const uint64_t before = visual->mesh->version();
    Frame();
    EXPECT_FALSE(visual->updateMesh);
    EXPECT_EQ(visual->mesh->version() - before, perRebuild);
    EXPECT_FLOAT_EQ(U(*visual->mesh, 3), 0.3f);
    EXPECT_FLOAT_EQ(U(*visual->mesh, 11), 0.7f);
    Frame();
    EXPECT_EQ(visual->mesh->version() - before, perRebuild) << "no change, no rebuild";
}

TEST_F(HeatMapVisualTest, AnotherGridReplacesTheFirstAsWhatIsShownAndListenedTo) {
    auto* visual = AddVisual<HeatMapGenericVisual>();
    visual->SetGrid(grid);
    auto second = std::make_shared<HeatMapGrid>(2, 2, 1.0f, Vec3::zero, HeatMapGridObject::Create);
    visual->SetGrid(second);
    EXPECT_EQ(visual->mesh->vertexCount(), 4 * 4);
    // A subscription left over from the first grid would set the flag here and cause redraws for a
    // grid no longer shown.
    grid->GetGridObject(0, 0)->AddValue(10);
    EXPECT_FALSE(visual->updateMesh);
    second->GetGridObject(0, 0)->AddValue(10);
    EXPECT_TRUE(visual->updateMesh);
}

TEST_F(HeatMapVisualTest, BoolCellsSampleTheEndsOfTheRamp) {
    auto flags = std::make_shared<BoolGrid>(2, 2, 0.5f, Vec3(1, 1, 0), [](BoolGrid&, int x, int y) { return x == y; });
    auto* visual = AddVisual<HeatMapBoolVisual>();
    visual->SetGrid(flags);
    EXPECT_EQ(U(*visual->mesh, 0), 1.0f); // (0, 0)
    EXPECT_EQ(U(*visual->mesh, 1), 0.0f); // (0, 1)
    // Cell (1, 1) starts at 1 + 1 * 0.5 = 1.5 on both axes and ends at 2, so its lower-right
    // corner is (2, 1.5).
    EXPECT_EQ(visual->mesh->vertices()[4 * 3 + 2], Vec3(2, 1.5f, 0)) << "(1, 1) lower-right, from the origin";
    flags->SetGridObject(0, 1, true);
    Frame();
    EXPECT_EQ(U(*visual->mesh, 1), 1.0f);
}

TEST_F(HeatMapVisualTest, AHeatMapCellWithoutAnObjectIsAProgrammingError) {
    // The grid accepts a null cell without complaint; the error appears only when the visual needs
    // that cell's value to build its mesh.
    grid->SetGridObject(1, 1, nullptr);
    auto* visual = AddVisual<HeatMapGenericVisual>();
    EXPECT_THROW(visual->SetGrid(grid), NullError);
}

TEST_F(HeatMapVisualTest, AGridHandedOverBeforeCreationIsShownFromTheStart) {
    SceneObject* go = SceneObject::CreateDetached("Visual");
    go->AddComponent<MeshFilter>();
    auto* original = go->AddComponent<HeatMapGenericVisual>();
    // With no mesh yet, SetGrid just keeps the grid. Instantiating copies that reference, and the
    // copy's creation then builds the mesh and subscribes.
    original->SetGrid(grid);
    EXPECT_FALSE(original->mesh) << "a template gets no creation callback";

    auto* copy = Instantiate(original);
    ASSERT_TRUE(copy->mesh);
    EXPECT_EQ(copy->mesh->vertexCount(), 4 * 12);
    grid->GetGridObject(0, 0)->AddValue(10);
    EXPECT_TRUE(copy->updateMesh) << "the copy listens to the grid";
    DestroyImmediate(go);
}

// --------------------------------------------------------------------------- Testing

class TestingDemo : public HeatMapVisualTest {
  protected:
    void SetUp() override {
        HeatMapVisualTest::SetUp();
        savedScreen = {Screen::width, Screen::height};
        Screen::SetSize(400, 300);
        SceneObject* cam = SceneObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        // Centred on the 4 x 3 grid, so the middle of the screen looks at world point (2, 1.5).
        cam->transform()->SetPosition({2, 1.5f, -10});
        camera = cam->AddComponent<Camera>();
        visual = AddVisual<HeatMapGenericVisual>();
        demo = SceneObject::Create("Testing")->AddComponent<Testing>();
        // The grid and the visual must be set before the first frame, because the component hands
        // one to the other in its first run.
        demo->grid = grid;
        demo->heatMapGenericVisual = visual;
    }
    void TearDown() override {
        Screen::SetSize(savedScreen.x, savedScreen.y);
        HeatMapVisualTest::TearDown();
    }
    // Press and release each get a frame of their own, so the next call counts as a new press and
    // not as a continued hold.
    void PressAt(Vec3 world) {
        Vec3 screen = camera->WorldToScreenPoint(world);
        Input::FeedPointerDown({screen.x, screen.y});
        Frame();
        Input::FeedPointerUp({screen.x, screen.y});
        Frame();
    }

    Int2 savedScreen;
    Camera* camera = nullptr;
    HeatMapGenericVisual* visual = nullptr;
    Testing* demo = nullptr;
};

TEST_F(TestingDemo, FirstRunShowsTheGridAndEachPressWarmsTheCellUnderThePointer) {
    Frame();
    EXPECT_EQ(visual->grid, grid);
    EXPECT_EQ(visual->mesh->vertexCount(), 4 * 12);

    PressAt({2.5f, 1.5f, 0}); // cell (2, 1)
    EXPECT_EQ(grid->GetGridObject(2, 1)->value, 5);
    EXPECT_FLOAT_EQ(U(*visual->mesh, 2 * 3 + 1), 0.05f) << "redrawn after the frame";
    PressAt({2.5f, 1.5f, 0});
    EXPECT_EQ(grid->GetGridObject(2, 1)->value, 10);

    Input::FeedPointerDown(Vec2(200, 150)); // the screen's centre: world (2, 1.5), cell (2, 1)
    Frame();
    EXPECT_EQ(grid->GetGridObject(2, 1)->value, 15);
    Frame(3);
    EXPECT_EQ(grid->GetGridObject(2, 1)->value, 15) << "one warming per press, however long it is held";
    Input::FeedPointerUp(Vec2(200, 150));
    Frame();

    // 25 additions reach the cap of 100 with any paint amount of 4 or more, so the press after
    // them must leave the value where it is.
    for (int i = 0; i < 25; ++i)
        grid->GetGridObject(0, 0)->AddValue(Testing::kPaintAmount);
    PressAt({0.5f, 0.5f, 0});
    EXPECT_EQ(grid->GetGridObject(0, 0)->value, 100);
}

TEST_F(TestingDemo, PressesOffTheGridOrWithoutACameraChangeNothing) {
    Frame();
    // x = -0.5 floors to column -1, and 4.2 in the next press to column 4, one past the last.
    PressAt({-0.5f, 1.5f, 0});
    PressAt({4.2f, 0.5f, 0});
    // An inactive camera is no longer found as the main one, so the press cannot be turned into a
    // world point and has to be dropped without an error.
    camera->sceneObject()->SetActive(false);
    Input::FeedPointerDown(Vec2(200, 150));
    Frame();
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 3; ++y)
            EXPECT_EQ(grid->GetGridObject(x, y)->value, 0) << x << ", " << y;
}

} // namespace
} // namespace nb
