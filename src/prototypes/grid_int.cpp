/*
 * Keeps one clamped integer per cell and raises an event after each write. Additions reach the
 * cells through AddAt, which hands the clamped sum to SetValue, so storing and notifying happen in
 * one place. Writes outside the grid are dropped and reads there give 0.
 */
#include "prototypes/grid_int.h"

#include "util/M.h"

#include <algorithm>

namespace nb {

namespace {

// Any sum of a cell value and an addition clamps to the same stored value as its exact result.
int ClampToValueRange(int64_t value) {
    return int(std::clamp<int64_t>(value, GridInt::HEAT_MAP_MIN_VALUE, GridInt::HEAT_MAP_MAX_VALUE));
}

} // namespace

GridInt::GridInt(int width_, int height_, float cellSize_, Vec3 originPosition_)
    : GridLayout(width_, height_, cellSize_, originPosition_), gridArray(CellCount(), 0) {}

void GridInt::SetValue(int x, int y, int value) {
    if (!Contains(x, y)) return;
    // Stored before the event, so a handler reads the new value; the event is raised even when the
    // value is unchanged.
    gridArray[Index(x, y)] = ClampToValueRange(value);
    OnGridValueChanged(this, OnGridValueChangedEventArgs{x, y});
}

void GridInt::SetValue(Vec3 worldPosition, int value) {
    Int2 cell = GetXY(worldPosition);
    SetValue(cell.x, cell.y, value);
}

int GridInt::GetValue(int x, int y) const { return Contains(x, y) ? gridArray[Index(x, y)] : 0; }

int GridInt::GetValue(Vec3 worldPosition) const {
    Int2 cell = GetXY(worldPosition);
    return GetValue(cell.x, cell.y);
}

void GridInt::AddValue(int x, int y, int value) { AddAt(x, y, value); }

void GridInt::AddAt(int64_t x, int64_t y, int64_t value) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    SetValue(int(x), int(y), ClampToValueRange(GetValue(int(x), int(y)) + value));
}

void GridInt::AddValue(Vec3 worldPosition, int value, int fullValueRange, int totalRange) {
    // The step-down only matters beyond fullValueRange, which exists only below totalRange.
    int64_t fadeSteps = int64_t(totalRange) - fullValueRange;
    // With value 100, fullValueRange 5 and totalRange 15 this is 10: radius 5 still adds 100,
    // radius 6 adds 90 and radius 14 adds 10.
    int64_t stepDown = fadeSteps > 0 ? M::RoundInt(float(value) / float(fadeSteps)) : 0;
    Int2 origin = GetXY(worldPosition);
    if (totalRange <= 0) return;
    for (int64_t x = 0; x < totalRange; ++x)
        for (int64_t y = 0; y < totalRange - x; ++y) {
            int64_t radius = x + y;
            int64_t amount = radius < fullValueRange ? value : value - stepDown * (radius - fullValueRange);
            // The offsets are added in 64 bits, since GetXY can give the int limits for a far
            // point.
            AddAt(origin.x + x, origin.y + y, amount);
            // The zero checks keep the mirrored quadrants from adding twice to cells on the axes.
            if (x != 0) AddAt(origin.x - x, origin.y + y, amount);
            if (y != 0) {
                AddAt(origin.x + x, origin.y - y, amount);
                if (x != 0) AddAt(origin.x - x, origin.y - y, amount);
            }
        }
}

} // namespace nb
