/*
 * Turns a grid into a mesh with one quad per cell, coloured by where the cell's value falls on a
 * ramp texture. SetGrid subscribes to the grid and builds at once; later changes set a flag that
 * the after-frame pass turns into one full rebuild. The mesh is made in OnCreate, so a grid set
 * earlier is kept and drawn then.
 */
#include "prototypes/heat_map_visual.h"

#include "platform/errors.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "prototypes/mesh_utils.h"

#include <string>

namespace nb {

template <class Cell> void GridQuadVisual<Cell>::SetGrid(std::shared_ptr<Grid<Cell>> newGrid) {
    // Leaving the old grid first keeps the subscription single when OnCreate passes in the grid
    // already held. A null grid ends the listening and leaves the last mesh on show.
    if (grid) grid->OnGridObjectChanged.Unsubscribe(this, &GridQuadVisual::GridChanged);
    grid = std::move(newGrid);
    if (!grid) return;
    grid->OnGridObjectChanged.Subscribe(this, &GridQuadVisual::GridChanged);
    UpdateMesh();
}

template <class Cell> void GridQuadVisual<Cell>::OnCreate() {
    mesh = std::make_shared<Mesh>();
    if (auto* filter = GetComponent<MeshFilter>()) filter->sharedMesh = mesh;
    // A grid handed over before creation (a scene being built, a copy) is shown from the start.
    if (grid) SetGrid(grid);
}

template <class Cell> void GridQuadVisual<Cell>::OnAfterFrame() {
    if (!updateMesh) return;
    // Cleared before the rebuild, so a rebuild that throws is not retried until the next change.
    updateMesh = false;
    UpdateMesh();
}

template <class Cell>
void GridQuadVisual<Cell>::GridChanged(const void*, const OnGridObjectChangedEventArgs&) {
    updateMesh = true;
}

template <class Cell> void GridQuadVisual<Cell>::UpdateMesh() {
    // Before creation there is no mesh yet; OnCreate comes back here through SetGrid.
    if (!mesh || !grid) return;
    int width = grid->GetWidth(), height = grid->GetHeight();
    float cellSize = grid->GetCellSize();
    MeshArrays arrays = MeshUtils::CreateEmptyMeshArrays(width * height);
    Vec3 quadSize(cellSize, cellSize, 0);
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) {
            // A heat value of 50 gives u = 0.5. Both corners share it, so the quad has one flat
            // colour.
            Vec2 uv(CellU(grid->GetGridObject(x, y)), 0);
            MeshUtils::AddToMeshArrays(arrays.vertices, arrays.uvs, arrays.triangles, x * height + y,
                                       grid->GetWorldPosition(x, y) + quadSize * 0.5f, 0, quadSize, uv, uv);
        }
    mesh->SetVertices(std::move(arrays.vertices));
    mesh->SetUVs(std::move(arrays.uvs));
    mesh->SetTriangles(std::move(arrays.triangles));
}

float HeatMapGenericVisual::CellU(const std::shared_ptr<HeatMapGridObject>& cell) const {
    if (!cell) throw NullError("HeatMapGenericVisual: every cell of a heat-map grid needs an object");
    return cell->GetValueNormalized();
}

// The template's members are defined in this file, so a visual for another cell type needs its own
// instantiation here or it will not link.
template class GridQuadVisual<bool>;
template class GridQuadVisual<std::shared_ptr<HeatMapGridObject>>;

} // namespace nb
