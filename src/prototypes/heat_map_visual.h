// The heat-map visuals: components that show a grid as a mesh of flat-coloured quads, one per
// cell, on the mesh filter of their own object.
//
//   auto* visual = go->AddComponent<HeatMapGenericVisual>();   // with a MeshFilter and renderer
//   visual->SetGrid(heatGrid);        // rebuilds now, then after any frame the grid changed in
//
//   HeatMapBoolVisual     a BoolGrid: a true cell samples u = 1, a false one u = 0
//   HeatMapGenericVisual  a HeatMapGrid: each cell samples u = its GetValueNormalized()
//   HeatMapVisual         an empty component type, kept for scenes that name it
//
// At creation the visual makes an empty mesh and hands it to the MeshFilter on its object.
// SetGrid keeps the grid, rebuilds at once and listens to the grid's OnGridObjectChanged
// (leaving the previous grid's). A change only marks `updateMesh`; the rebuild happens in the
// after-frame pass, so any number of changes within a frame cost one rebuild.
//
// A rebuild lays cell (x, y) as quad x * height + y, a cell-sized square centred on the cell in
// world coordinates (keep the visual's object at the origin, unturned and unscaled), with both
// texture corners at (u, 0): the whole quad samples one column of the material's texture, so the
// texture is a horizontal colour ramp (clamped, so that u = 1 keeps the last colour). Every cell
// of a HeatMapGrid must hold an object: an empty cell throws nb::NullError.
//
// Depends on: prototypes/grid_objects.h, prototypes/mesh_utils.h, core/mb.h, platform/render
// (Mesh, MeshFilter).
#pragma once

#include "core/mb.h"
#include "prototypes/grid_objects.h"

#include <memory>

namespace nb {

class Mesh;

class HeatMapVisual : public MB {};

template <class Cell> class GridQuadVisual : public MB {
  public:
    std::shared_ptr<Grid<Cell>> grid;
    std::shared_ptr<Mesh> mesh;
    bool updateMesh = false;

    void SetGrid(std::shared_ptr<Grid<Cell>> newGrid);

    void OnCreate() override;
    void OnAfterFrame() override;

  protected:
    GridQuadVisual() = default;
    // A copy shows the same grid in a mesh of its own, made and subscribed at its creation.
    GridQuadVisual(const GridQuadVisual& other) : MB(other), grid(other.grid) {}

    virtual float CellU(const Cell& cell) const = 0;

  private:
    void GridChanged(const void* sender, const OnGridObjectChangedEventArgs& args);
    void UpdateMesh();
};

class HeatMapBoolVisual final : public GridQuadVisual<bool> {
  protected:
    float CellU(const bool& cell) const override { return cell ? 1.0f : 0.0f; }
};

class HeatMapGenericVisual final : public GridQuadVisual<std::shared_ptr<HeatMapGridObject>> {
  protected:
    float CellU(const std::shared_ptr<HeatMapGridObject>& cell) const override;
};

extern template class GridQuadVisual<bool>;
extern template class GridQuadVisual<std::shared_ptr<HeatMapGridObject>>;

} // namespace nb
