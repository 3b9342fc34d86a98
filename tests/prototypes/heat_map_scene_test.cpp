/*
 * Runs the complete heat map scene headless and checks that grids, visuals, camera and input work
 * together. Loading the scene and stepping it once lets its Testing component hand the grids to
 * their visuals, which the tests then compare with each other. Taps travel the real route, from a
 * screen point through the camera to a cell, and come back as changed texture coordinates in the
 * mesh.
 */
#include "prototypes/heat_map_scene.h"

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/screen.h"
#include "prototypes/heat_map_visual.h"
#include "prototypes/testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace nb {
namespace {

// The scene on a 1280 x 720 screen, stepped headless.
class HeatMapSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The screen size is static and outlives the test, so it is saved here and put back in
        // TearDown.
        savedScreen = {Screen::width, Screen::height};
        Screen::SetSize(1280, 720);
        Input::Reset();
        RegisterHeatMapScene();
        engine.LoadSceneNow(kHeatMapScene);
        // The visuals receive their grids in the component's first run, not while loading, so one
        // step has to pass before the tests look at them.
        engine.Step(1 / 60.0f);
        demo = FindObjectOfType<Testing>();
        ASSERT_TRUE(demo);
    }
    void TearDown() override {
        Input::Reset();
        Screen::SetSize(savedScreen.x, savedScreen.y);
    }
    Vec2 ScreenPointOfCell(int x, int y) const {
        // Aims at the middle of a unit cell, since a point on its corner could land in a neighbour
        // after rounding in the projection.
        Vec3 p = Camera::main()->WorldToScreenPoint(demo->grid->GetWorldPosition(x, y) + Vec3(0.5f, 0.5f, 0));
        return {p.x, p.y};
    }

    Int2 savedScreen;
    Engine engine;
    Testing* demo = nullptr;
};

TEST_F(HeatMapSceneTest, TheHeatMapStartsWarmedAndEveryVisualShowsItsGrid) {
    ASSERT_TRUE(demo->grid && demo->boolGrid && demo->stringGrid);
    EXPECT_EQ(demo->grid->GetWidth(), kHeatMapSize.x);
    EXPECT_EQ(demo->grid->GetGridObject(6, 9)->value, 100) << "the hottest spot";
    EXPECT_EQ(demo->grid->GetGridObject(0, kHeatMapSize.y - 1)->value, 0) << "a cold corner";
    int warm = 0;
    for (int x = 0; x < kHeatMapSize.x; ++x)
        for (int y = 0; y < kHeatMapSize.y; ++y)
            warm += demo->grid->GetGridObject(x, y)->value > 0;
    EXPECT_GT(warm, kHeatMapSize.x * kHeatMapSize.y / 4);

    ASSERT_TRUE(demo->heatMapGenericVisual && demo->heatMapBoolVisual && demo->heatMapVisual);
    EXPECT_EQ(demo->heatMapGenericVisual->grid, demo->grid) << "handed over at the first run";
    EXPECT_EQ(demo->heatMapBoolVisual->grid, demo->boolGrid);
    EXPECT_EQ(demo->heatMapGenericVisual->mesh->vertexCount(), 4 * kHeatMapSize.x * kHeatMapSize.y);
    EXPECT_EQ(demo->heatMapBoolVisual->mesh->vertexCount(), 4 * kBoardSize.x * kBoardSize.y);
    EXPECT_EQ(demo->heatMapGenericVisual->GetComponent<MeshFilter>()->sharedMesh, demo->heatMapGenericVisual->mesh);
    EXPECT_EQ(demo->stringGrid->GetGridObject(2, 4)->ToString(), "C\n5");
}

TEST_F(HeatMapSceneTest, ATapWarmsTheCellUnderItAndTheMapRedrawsAfterTheFrame) {
    const Int2 cell{kHeatMapSize.x - 1, 0};
    ASSERT_EQ(demo->grid->GetGridObject(cell.x, cell.y)->value, 0);
    const Mesh& mesh = *demo->heatMapGenericVisual->mesh;
    // Quads follow the order in which cells are filled, x outer and y inner, so the index is x *
    // height + y.
    const size_t quad = size_t(cell.x * kHeatMapSize.y + cell.y);

    Input::Play(std::make_shared<InputScript>(InputScript().Tap(ScreenPointOfCell(cell.x, cell.y))));
    engine.RunFrames(3, 1 / 60.0f);
    EXPECT_EQ(demo->grid->GetGridObject(cell.x, cell.y)->value, 5);
    // A tap adds 5, and 5 / 100 gives the u coordinate 0.05. The mesh reference taken earlier
    // stays in use because a redraw updates the same mesh.
    EXPECT_FLOAT_EQ(mesh.uv()[4 * quad].x, 0.05f);

    Input::Play(std::make_shared<InputScript>(InputScript().Tap(ScreenPointOfCell(6, 9))));
    engine.RunFrames(3, 1 / 60.0f);
    EXPECT_EQ(demo->grid->GetGridObject(6, 9)->value, 100) << "already as hot as it gets";
}

} // namespace
} // namespace nb
