/*
 * Converts between cell indices and world points for the grids built on GridLayout.
 */
#include "prototypes/grid.h"

#include "platform/errors.h"

#include <cmath>
#include <limits>

namespace nb {

namespace {

// floor(v) as an index; not-a-number and values beyond the int range land outside any grid.
int FloorIndex(float v) {
    constexpr int kFar = std::numeric_limits<int>::min();
    if (std::isnan(v)) return kFar;
    // Flooring rather than truncating puts -0.5 in cell -1 instead of cell 0; the limits are
    // tested before the cast because converting an out-of-range double to int is undefined.
    double f = std::floor(double(v));
    if (f <= double(kFar)) return kFar;
    if (f >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return int(f);
}

} // namespace

GridLayout::GridLayout(int width_, int height_, float cellSize_, Vec3 originPosition_)
    : width(width_), height(height_), cellSize(cellSize_), originPosition(originPosition_) {
    // Checked in the base constructor, before a derived grid sizes its storage from CellCount,
    // where a negative size would become a huge size_t.
    if (width < 0 || height < 0) throw UsageError("a grid needs a width and a height of 0 or more");
}

Vec3 GridLayout::GetWorldPosition(int x, int y) const {
    return Vec3(float(x), float(y), 0) * cellSize + originPosition;
}

Int2 GridLayout::GetXY(Vec3 worldPosition) const {
    return {FloorIndex((worldPosition.x - originPosition.x) / cellSize),
            FloorIndex((worldPosition.y - originPosition.y) / cellSize)};
}

} // namespace nb
