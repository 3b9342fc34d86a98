// Grid<T>: a rectangular grid of cells on the world's x-y plane, generic over what a cell holds
// (a value such as bool, or a shared pointer to a cell object), with a change event.
//
//   auto grid = std::make_shared<Grid<bool>>(20, 10, 1.0f, Vec3(-10, -5, 0),
//       [](Grid<bool>&, int x, int y) { return (x + y) % 2 == 0; });
//   grid->SetGridObject(3, 4, true);        // outside the grid nothing happens
//   grid->GetGridObject(worldPoint);        // the cell under a point, or T{} (false, null) outside
//   grid->OnGridObjectChanged += [](const void* sender, const OnGridObjectChangedEventArgs& e) { ... };
//
// Layout (GridLayout, shared with GridInt): cell (x, y) covers [x, x + 1) × [y, y + 1) cell
// sizes from originPosition, the corner of cell (0, 0); GetXY floors, so a point left of or
// below the origin gives a negative index (not-a-number gives one far outside). The z of a
// world position is ignored. The cells are created once, at construction, x outer and y inner,
// by the caller's factory, which gets the grid being built.
//
// OnGridObjectChanged is raised when SetGridObject replaces a cell (sender: the grid) and when
// TriggerGridObjectChanged is called, which cell objects do after changing themselves (sender:
// whoever calls; only its identity is passed). GetLocalPLacement is a cell's centre relative to
// `parent`; GetWorldPLacement takes it through `parent` (unset: the world itself).
//
// A grid is neither copied nor moved: cell objects keep a pointer to the grid that owns them.
//
// Depends on: platform/event.h, platform/ref.h, platform/transform.h, platform/values.h.
#pragma once

#include "platform/event.h"
#include "platform/ref.h"
#include "platform/transform.h"
#include "platform/values.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace nb {

struct OnGridObjectChangedEventArgs {
    int x = 0;
    int y = 0;
};

class GridLayout {
  public:
    // nb::UsageError for a negative width or height.
    GridLayout(int width, int height, float cellSize, Vec3 originPosition);

    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    float GetCellSize() const { return cellSize; }

    Vec3 GetWorldPosition(int x, int y) const; // the cell's corner
    Int2 GetXY(Vec3 worldPosition) const;
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }

  protected:
    size_t CellCount() const { return size_t(width) * size_t(height); }
    size_t Index(int x, int y) const { return size_t(x) * size_t(height) + size_t(y); } // Contains(x, y) must hold

    int width;
    int height;
    float cellSize; // world units
    Vec3 originPosition;
};

template <class T> class Grid : public GridLayout {
  public:
    using CreateGridObject = std::function<T(Grid<T>& grid, int x, int y)>;

    Event<const void*, const OnGridObjectChangedEventArgs&> OnGridObjectChanged;
    Ref<Transform> parent;

    Grid(int width, int height, float cellSize, Vec3 originPosition, const CreateGridObject& createGridObject,
         Ref<Transform> parent = {})
        : GridLayout(width, height, cellSize, originPosition), parent(parent) {
        gridArray.reserve(CellCount());
        for (int x = 0; x < width; ++x)
            for (int y = 0; y < height; ++y)
                gridArray.push_back(createGridObject(*this, x, y));
    }
    Grid(const Grid&) = delete;
    Grid& operator=(const Grid&) = delete;

    Vec3 GetLocalPLacement(int x, int y) const {
        return {float(x) * cellSize + cellSize / 2, float(y) * cellSize + cellSize / 2, 0};
    }
    Vec3 GetWorldPLacement(int x, int y) const {
        Vec3 local = GetLocalPLacement(x, y);
        return parent ? parent->TransformPoint(local) : local;
    }

    void SetGridObject(int x, int y, T value) {
        if (!Contains(x, y)) return;
        gridArray[Index(x, y)] = std::move(value);
        OnGridObjectChanged(this, OnGridObjectChangedEventArgs{x, y});
    }
    void SetGridObject(Vec3 worldPosition, T value) {
        Int2 cell = GetXY(worldPosition);
        SetGridObject(cell.x, cell.y, std::move(value));
    }
    void TriggerGridObjectChanged(const void* sender, int x, int y) {
        OnGridObjectChanged(sender, OnGridObjectChangedEventArgs{x, y});
    }

    T GetGridObject(int x, int y) const { return Contains(x, y) ? T(gridArray[Index(x, y)]) : T{}; }
    T GetGridObject(Vec3 worldPosition) const {
        Int2 cell = GetXY(worldPosition);
        return GetGridObject(cell.x, cell.y);
    }

  private:
    std::vector<T> gridArray; // [x * height + y]
};

} // namespace nb
