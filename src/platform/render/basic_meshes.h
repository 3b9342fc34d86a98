// Basic meshes for the demo, tests and benchmarks: a cube, a UV sphere and a quad, centred on
// the origin, with normals and texture coordinates, front faces outwards.
//
// Depends on: platform/render/mesh.h.
#pragma once

#include "platform/render/mesh.h"

#include <memory>

namespace nb {

std::shared_ptr<Mesh> MakeCubeMesh(float size = 1);
std::shared_ptr<Mesh> MakeSphereMesh(float radius = 0.5f, int segments = 24, int rings = 12);
// In the x-y plane, facing -z (towards a camera that looks along +z).
std::shared_ptr<Mesh> MakeQuadMesh(float width = 1, float height = 1);

} // namespace nb
