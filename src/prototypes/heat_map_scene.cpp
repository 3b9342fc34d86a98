/*
 * Builds a demonstration scene in code: a warmed heat map with its legend beside a labelled
 * checker board. The cell data comes first, then the visuals, legend, labels and titles that
 * present it, and last a Testing component that receives the grids and visuals. The heat values
 * are painted in a temporary GridInt and copied into the cell objects of the grid that stays.
 * Registration stores a builder under the scene's name, so nothing is built until the scene is
 * loaded.
 */
#include "prototypes/heat_map_scene.h"

#include "platform/render/basic_meshes.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/scene_manager.h"
#include "platform/scene_object.h"
#include "prototypes/grid_int.h"
#include "prototypes/grid_objects.h"
#include "prototypes/heat_map_visual.h"
#include "prototypes/testing.h"

#include <memory>
#include <string>

namespace nb {

namespace {

const Color kBackground(0.09f, 0.1f, 0.13f);
const Color kFrame(0.2f, 0.22f, 0.27f);
const Color kTitle(0.96f, 0.96f, 0.98f);
const Color kCaption(0.62f, 0.66f, 0.74f);
const Color kLightSquare(0.93f, 0.89f, 0.8f);
const Color kDarkSquare(0.22f, 0.45f, 0.47f);
constexpr float kFrameMargin = 0.35f;
constexpr float kBehind = 0.05f; // frames sit this far behind the plane the grids lie in

// A diamond paint of the starting heat: centre cell, value, full range, total range.
struct HotSpot {
    Int2 cell;
    int value, fullValueRange, totalRange;
};
// The first spot loses 100 / (7 - 2) = 20 per step: 100 at distances 0 and 1, 80 at 2, down to 0
// at 6. A full range of 0 puts even the centre one step down, so the fourth spot peaks at 45 - 11
// = 34.
constexpr HotSpot kHotSpots[] = {
    {{6, 9}, 100, 2, 7}, {{16, 4}, 85, 1, 6}, {{19, 11}, 70, 1, 6}, {{3, 2}, 45, 0, 4}, {{12, 12}, 30, 1, 3},
};

std::shared_ptr<HeatMapGrid> WarmedHeatMap() {
    GridInt heat(kHeatMapSize.x, kHeatMapSize.y, 1, Vec3::zero);
    // The half-cell offset aims at the middle of the cell, away from the border where rounding
    // could pick a neighbour. Parts of a diamond beyond the grid are skipped, as for the first
    // spot, which reaches up to row 15 of rows 0 to 13.
    for (const HotSpot& spot : kHotSpots)
        heat.AddValue(heat.GetWorldPosition(spot.cell.x, spot.cell.y) + Vec3(0.5f, 0.5f, 0), spot.value,
                      spot.fullValueRange, spot.totalRange);
    // The factory captures the local `heat` by reference, so it may be called only until this
    // function returns.
    return std::make_shared<HeatMapGrid>(kHeatMapSize.x, kHeatMapSize.y, 1, Vec3::zero,
                                         [&heat](HeatMapGrid& grid, int x, int y) {
                                             auto cell = HeatMapGridObject::Create(grid, x, y);
                                             // Written straight to the field because GridInt has
                                             // already clamped it to the same 0..100; AddValue
                                             // would also report a change through the grid that is
                                             // still being built.
                                             cell->value = heat.GetValue(x, y);
                                             return cell;
                                         });
}

// A grid's visual: a mesh at the world origin drawn through a ramp texture, framed behind.
template <class Visual>
Visual* GridVisual(const char* name, std::shared_ptr<Texture2D> ramp, Vec3 corner, Vec2 extent) {
    // The mesh object stays at the origin, even for the board, because the visual writes its
    // vertices in world coordinates; moving it to `corner` would apply the offset twice. The empty
    // mesh is a placeholder that the visual replaces when it is created.
    SceneObject* go = MeshObject(name, std::make_shared<Mesh>(), UnlitMaterial(Color::white, std::move(ramp)), Vec3::zero);
    // The frame, unlike the grid mesh, is placed by its centre. The heat map of 24 by 14 gets a
    // quad of 24.7 by 14.7 centred at (12, 7), pushed to a larger z, which is farther from the
    // camera.
    MeshObject(std::string(name) + " Frame", MakeQuadMesh(extent.x + 2 * kFrameMargin, extent.y + 2 * kFrameMargin),
               UnlitMaterial(kFrame), corner + Vec3(extent.x / 2, extent.y / 2, kBehind));
    return go->AddComponent<Visual>();
}

void Legend(std::shared_ptr<Texture2D> ramp) {
    const float width = float(kHeatMapSize.x), y = -1.4f;
    // Centred at half the map's width, so the bar spans the same x range as the map above it, 0 to
    // 24.
    MeshObject("Legend", MakeQuadMesh(width, 0.6f), UnlitMaterial(Color::white, std::move(ramp)), {width / 2, y, 0});
    Text3D("cold", {0.9f, y - 0.9f, 0}, 0.42f, kCaption);
    Text3D("hot", {width - 0.7f, y - 0.9f, 0}, 0.42f, kCaption);
}

// File letters A.. across, rank numbers 1.. up, as on a chess board.
std::shared_ptr<StringGrid> BoardNames() {
    return std::make_shared<StringGrid>(kBoardSize.x, kBoardSize.y, kBoardCellSize, kBoardOrigin,
                                        [](StringGrid& grid, int x, int y) {
                                            auto cell = StringGridObject::Create(grid, x, y);
                                            // Single letters hold for up to 26 columns. Cell (2,
                                            // 4) becomes "C" over "5".
                                            cell->letters = std::string(1, char('A' + x));
                                            cell->numbers = std::to_string(y + 1);
                                            return cell;
                                        });
}

void LabelBoard(const StringGrid& names, const BoolGrid& squares) {
    for (int x = 0; x < names.GetWidth(); ++x)
        for (int y = 0; y < names.GetHeight(); ++y) {
            // World positions of cells are their lower-left corners, hence the half cell; the
            // small negative z lifts the text off the quads towards the camera.
            float half = names.GetCellSize() / 2;
            Vec3 centre = names.GetWorldPosition(x, y) + Vec3(half, half, -0.01f);
            // The label takes the colour its square does not have: a true cell samples u = 1, the
            // dark end of the board's ramp, and so gets light text.
            TextMesh* label = Text3D(names.GetGridObject(x, y)->ToString(), centre, 0.34f,
                                     squares.GetGridObject(x, y) ? kLightSquare : kDarkSquare);
            label->lineSpacing = 0.9f;
        }
}

} // namespace

void BuildHeatMapScene() {
    // The display runs from x = 0 to the board's right edge at 27 + 8 * 1.4 = 38.2, so the camera
    // stands close to its middle.
    MainCamera({19.2f, 6.7f, -20.6f}, {19.2f, 6.7f, 0}, kBackground);

    auto heat = WarmedHeatMap();
    // Cell (0, 0) has an even sum and is true, which makes the lower-left square dark, as on a
    // chess board.
    auto squares = std::make_shared<BoolGrid>(kBoardSize.x, kBoardSize.y, kBoardCellSize, kBoardOrigin,
                                              [](BoolGrid&, int x, int y) { return (x + y) % 2 == 0; });
    auto names = BoardNames();

    const Vec2 heatExtent(float(kHeatMapSize.x), float(kHeatMapSize.y));
    const Vec2 boardExtent = Vec2(float(kBoardSize.x), float(kBoardSize.y)) * kBoardCellSize;
    auto* heatVisual = GridVisual<HeatMapGenericVisual>("Heat Map", RampTexture(kHeatRamp), Vec3::zero, heatExtent);
    auto* boardVisual = GridVisual<HeatMapBoolVisual>(
        "Board", RampTexture({{0, kLightSquare}, {1, kDarkSquare}}, 2), kBoardOrigin, boardExtent);
    // The board is shown from here on; the heat grid is instead handed to Testing below, together
    // with its visual.
    boardVisual->SetGrid(squares);
    Legend(RampTexture(kHeatRamp));
    LabelBoard(*names, *squares);

    const float top = float(kHeatMapSize.y) + 1.6f;
    Text3D("HEAT MAP", {float(kHeatMapSize.x) / 2, top, 0}, 0.9f, kTitle);
    Text3D("click a cell to warm it", {float(kHeatMapSize.x) / 2, top - 0.95f, 0}, 0.42f, kCaption);
    const float boardCentre = kBoardOrigin.x + boardExtent.x / 2, boardTop = kBoardOrigin.y + boardExtent.y;
    Text3D("BOOL GRID", {boardCentre, boardTop + 1.6f, 0}, 0.9f, kTitle);
    Text3D("with string cells", {boardCentre, boardTop + 0.65f, 0}, 0.42f, kCaption);

    auto* demo = SceneObject::Create("Testing")->AddComponent<Testing>();
    demo->heatMapVisual = heatVisual->sceneObject()->AddComponent<HeatMapVisual>();
    demo->heatMapGenericVisual = heatVisual;
    demo->heatMapBoolVisual = boardVisual;
    demo->grid = heat;
    demo->boolGrid = squares;
    demo->stringGrid = names;
}

void RegisterHeatMapScene() {
    // A repeated call leaves the existing registration as it is.
    if (!SceneManager::IsRegistered(kHeatMapScene))
        SceneManager::Register(kHeatMapScene, [](Scene&) { BuildHeatMapScene(); });
}

} // namespace nb
