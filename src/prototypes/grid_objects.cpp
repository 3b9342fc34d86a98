/*
 * Makes the cells that heat-map and text grids hold and turns their content into text or a
 * fraction. A heat cell clamps each addition, then tells its grid; a text cell reports nothing.
 */
#include "prototypes/grid_objects.h"

#include <algorithm>
#include <cstdint>

namespace nb {

HeatMapGridObject::HeatMapGridObject(HeatMapGrid& grid_, int x_, int y_) : grid(&grid_), x(x_), y(y_) {}

std::shared_ptr<HeatMapGridObject> HeatMapGridObject::Create(HeatMapGrid& grid, int x, int y) {
    return std::make_shared<HeatMapGridObject>(grid, x, y);
}

void HeatMapGridObject::AddValue(int addValue) {
    // Summed wide, so that a large addition clamps instead of wrapping round.
    value = int(std::clamp<int64_t>(int64_t(value) + addValue, MIN, MAX));
    // Comes after the store, so a listener reads the new value, and is raised even when clamping
    // changed nothing, as with 100 + 5.
    grid->TriggerGridObjectChanged(this, x, y);
}

float HeatMapGridObject::GetValueNormalized() const { return float(value) / float(MAX); }

std::string HeatMapGridObject::ToString() const { return std::to_string(value); }

StringGridObject::StringGridObject(StringGrid& grid_, int x_, int y_) : grid(&grid_), x(x_), y(y_) {}

std::shared_ptr<StringGridObject> StringGridObject::Create(StringGrid& grid, int x, int y) {
    return std::make_shared<StringGridObject>(grid, x, y);
}

std::string StringGridObject::ToString() const { return letters + "\n" + numbers; }

} // namespace nb
