// Testing: the heat-map demo component. A press warms the heat-map cell under the pointer.
//
//   auto* demo = go->AddComponent<Testing>();
//   demo->grid = heatGrid;                         // the grids come from outside
//   demo->heatMapGenericVisual = visual;           // shown with that grid from the first run
//
// When first run it hands `grid` to heatMapGenericVisual (SetGrid). Each frame in which the
// primary pointer goes down, the pointer's ray from the main camera is met with the world's
// x-y plane (z = 0), where grids lie, and the HeatMapGridObject of `grid` there, if any, gets
// AddValue(5): its value rises by 5 within 0..100 and the visual redraws after the frame.
// Without a main camera, or when the ray runs parallel to or away from the plane, a press does
// nothing. The other references (heatMapVisual, heatMapBoolVisual, boolGrid, stringGrid) are
// kept for the scene; Testing does not use them.
//
// Depends on: prototypes/grid_objects.h, prototypes/heat_map_visual.h, core/mb.h,
// platform/camera.h.
#pragma once

#include "core/mb.h"
#include "prototypes/grid_objects.h"
#include "prototypes/heat_map_visual.h"

#include <memory>

namespace nb {

class Testing : public MB {
  public:
    static constexpr int kPaintAmount = 5;

    Ref<HeatMapVisual> heatMapVisual;
    Ref<HeatMapBoolVisual> heatMapBoolVisual;
    Ref<HeatMapGenericVisual> heatMapGenericVisual;
    std::shared_ptr<HeatMapGrid> grid;
    std::shared_ptr<BoolGrid> boolGrid;
    std::shared_ptr<StringGrid> stringGrid;

    void OnStart() override;
    void OnFrame() override;
};

} // namespace nb
