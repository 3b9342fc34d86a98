/*
 * Turns a fresh pointer press into heat on the grid cell beneath it, by casting the pointer's ray
 * onto the plane the grids lie in.
 */
#include "prototypes/testing.h"

#include "platform/camera.h"

#include <cmath>
#include <optional>

namespace nb {

namespace {

// Where the pointer's ray from the main camera meets the plane z = 0.
std::optional<Vec3> PointerOnXYPlane(Vec3 pointer) {
    Camera* camera = Camera::main();
    if (!camera) return std::nullopt;
    Ray ray = camera->ScreenPointToRay(pointer);
    if (std::abs(ray.direction.z) < 1e-6f) return std::nullopt;
    // Solves origin.z + distance * direction.z = 0: from z = -10 with direction.z = 0.5 the
    // distance is 20. A negative distance puts the plane behind the ray.
    float distance = -ray.origin.z / ray.direction.z;
    if (distance < 0) return std::nullopt;
    return ray.GetPoint(distance);
}

} // namespace

void Testing::OnStart() {
    if (heatMapGenericVisual) heatMapGenericVisual->SetGrid(grid);
}

void Testing::OnFrame() {
    if (!IsDown() || !grid) return;
    std::optional<Vec3> world = PointerOnXYPlane(MP());
    if (!world) return;
    if (std::shared_ptr<HeatMapGridObject> cell = grid->GetGridObject(*world)) cell->AddValue(kPaintAmount);
}

} // namespace nb
