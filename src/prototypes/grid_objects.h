// The cell objects of the heat-map toolkit and their grids.
//
//   auto heat = std::make_shared<HeatMapGrid>(20, 12, 1.0f, Vec3::zero, HeatMapGridObject::Create);
//   heat->GetGridObject(3, 4)->AddValue(5);     // value += 5 within 0..100, then the grid's change
//   auto names = std::make_shared<StringGrid>(8, 8, 1.0f, Vec3::zero, StringGridObject::Create);
//
// HeatMapGridObject holds a value in MIN..MAX (0..100, 0 at construction). AddValue clamps the
// sum and then reports the change through its grid's TriggerGridObjectChanged (sender: the
// cell), so a visual of the grid redraws after the frame. GetValueNormalized is value / 100;
// ToString the value in decimal.
//
// StringGridObject holds two texts, letters and numbers (empty at construction); ToString is
// letters + "\n" + numbers. It reports nothing by itself.
//
// A cell keeps a plain pointer to the grid that created it: the grid owns its cells and
// outlives them.
//
// Depends on: prototypes/grid.h.
#pragma once

#include "prototypes/grid.h"

#include <memory>
#include <string>

namespace nb {

class HeatMapGridObject;
class StringGridObject;
using HeatMapGrid = Grid<std::shared_ptr<HeatMapGridObject>>;
using StringGrid = Grid<std::shared_ptr<StringGridObject>>;
using BoolGrid = Grid<bool>;

class HeatMapGridObject {
  public:
    static constexpr int MIN = 0;
    static constexpr int MAX = 100;

    HeatMapGrid* grid;
    int x;
    int y;
    int value = 0;

    HeatMapGridObject(HeatMapGrid& grid, int x, int y);
    // A factory for HeatMapGrid's constructor.
    static std::shared_ptr<HeatMapGridObject> Create(HeatMapGrid& grid, int x, int y);

    void AddValue(int addValue);
    float GetValueNormalized() const;
    std::string ToString() const;
};

class StringGridObject {
  public:
    StringGrid* grid;
    int x;
    int y;
    std::string letters;
    std::string numbers;

    StringGridObject(StringGrid& grid, int x, int y);
    static std::shared_ptr<StringGridObject> Create(StringGrid& grid, int x, int y);

    std::string ToString() const;
};

} // namespace nb
