// The scene "HeatMap": the grid and heat-map toolkit on show, built in code.
//
//   RegisterHeatMapScene();                  at start-up
//   SceneManager::LoadScene(kHeatMapScene);  (numbrawl --scene HeatMap)
//
// What stands in it, all on the world's x-y plane facing a camera that looks along +z:
// - the heat map: a kHeatMapSize HeatMapGrid of unit cells from the origin, warmed at the
//   start by a few diamond paints of a GridInt, shown by a HeatMapGenericVisual through the
//   heat ramp (kHeatRamp: cold navy through blue, green and yellow to hot red), with a legend
//   bar of the ramp beneath it;
// - the board: a kBoardSize BoolGrid in a checker pattern shown by a HeatMapBoolVisual, each
//   cell labelled by its StringGridObject (file letter over rank number);
// - titles, and the Testing component wired to the grids and visuals: a press on the heat map
//   warms the cell under it by 5, and the map redraws after the frame.
//
// Depends on: prototypes/ (grids, cell objects, visuals, Testing), content/scene_kit.h,
// platform/scene_manager.h.
#pragma once

#include "content/scene_kit.h"
#include "platform/values.h"

#include <vector>

namespace nb {

inline constexpr const char* kHeatMapScene = "HeatMap";
inline constexpr Int2 kHeatMapSize{24, 14};
inline constexpr Int2 kBoardSize{8, 8};
inline constexpr Vec3 kBoardOrigin{27, 1.4f, 0};
inline constexpr float kBoardCellSize = 1.4f;
// From cold (0) to hot (1).
inline const std::vector<RampStop> kHeatRamp = {
    {0.0f, Color(0.06f, 0.08f, 0.26f)}, {0.25f, Color(0.1f, 0.38f, 0.92f)}, {0.5f, Color(0.12f, 0.8f, 0.52f)},
    {0.75f, Color(1.0f, 0.84f, 0.16f)}, {1.0f, Color(0.92f, 0.16f, 0.1f)},
};

void RegisterHeatMapScene();
void BuildHeatMapScene();

} // namespace nb
