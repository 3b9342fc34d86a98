// GridInt: a grid of int values held in 0..100, with a diamond-shaped paint.
//
//   GridInt heat(20, 12, 1.0f, Vec3::zero);    // every cell 0
//   heat.SetValue(3, 4, 250);                  // stores 100; -3 would store 0
//   heat.AddValue(Vec3(5.5f, 6.5f, 0), 10, 2, 4);   // the diamond paint around cell (5, 6)
//   heat.OnGridValueChanged += [](GridInt*, const OnGridValueChangedEventArgs& e) { ... };
//
// The layout is Grid<T>'s (grid.h). Every stored value is clamped to HEAT_MAP_MIN_VALUE ..
// HEAT_MAP_MAX_VALUE and raises OnGridValueChanged with its cell; cells outside the grid are
// skipped silently (GetValue gives 0 there).
//
// The diamond paint AddValue(worldPosition, value, fullValueRange, totalRange) adds to every
// cell within Manhattan distance totalRange - 1 of the cell under worldPosition, once each:
// `value` up to distance fullValueRange - 1, then less by s per further step, where
// s = value / (totalRange - fullValueRange) rounded to the nearest int, halves to even.
// Nothing happens for a totalRange of 0 or less.
//
// Depends on: prototypes/grid.h, platform/event.h, util/M.h.
#pragma once

#include "platform/event.h"
#include "prototypes/grid.h"

#include <cstdint>
#include <vector>

namespace nb {

struct OnGridValueChangedEventArgs {
    int x = 0;
    int y = 0;
};

class GridInt : public GridLayout {
  public:
    static constexpr int HEAT_MAP_MAX_VALUE = 100;
    static constexpr int HEAT_MAP_MIN_VALUE = 0;

    Event<GridInt*, const OnGridValueChangedEventArgs&> OnGridValueChanged;

    GridInt(int width, int height, float cellSize, Vec3 originPosition);
    GridInt(const GridInt&) = delete;
    GridInt& operator=(const GridInt&) = delete;

    void SetValue(int x, int y, int value);
    void SetValue(Vec3 worldPosition, int value);
    int GetValue(int x, int y) const;
    int GetValue(Vec3 worldPosition) const;
    void AddValue(int x, int y, int value);
    void AddValue(Vec3 worldPosition, int value, int fullValueRange, int totalRange);

  private:
    // The addition at a cell that may lie anywhere, even beyond the int range.
    void AddAt(int64_t x, int64_t y, int64_t value);

    std::vector<int> gridArray; // [x * height + y]
};

} // namespace nb
