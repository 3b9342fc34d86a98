/*
 * Rebuilds a component's mesh from its settings: Msh::Init makes sure the mesh exists, a generator
 * fills it, and the placement t goes on last.
 */
#include "util/PrimitiveShape.h"

namespace nb {

void PrimitiveShape::Build() {
    Msh::Init(mesh, sceneObject());
    Mesh* m = mesh.get();
    switch (type) {
    case PrimitiveShapeType::Box:
        Msh::Box(m, boxSize);
        break;
    case PrimitiveShapeType::Cone:
        Msh::Cone(m, coneVertices, coneRadius1, coneRadius2, coneDepth, isVertexNormal);
        break;
    case PrimitiveShapeType::Cylinder:
        Msh::Cone(m, cylinderVertices, cylinderRadius, cylinderRadius, cylinderDepth, isVertexNormal);
        break;
    case PrimitiveShapeType::UvSphere:
        Msh::UvSphere(m, uvSphereSegments, uvSphereRings, uvSphereRadius, isVertexNormal);
        break;
    case PrimitiveShapeType::IcoSphere:
        // isVertexNormal has no effect here, since the ico sphere has its own normals.
        Msh::IcoSphere(m, icoSphereSubdivisions, icoSphereRadius);
        break;
    case PrimitiveShapeType::Torus:
        Msh::Torus(m, torusMajorSegments, torusMinorSegments, torusMajorRadius, torusMinorRadius,
                   isVertexNormal);
        break;
    }
    // The generator has just rewritten the vertices, so t applies once per build instead of piling
    // up frame after frame.
    Msh::UpdTf(m, t);
}

void RotModel::UpdateMesh() {
    Msh::Init(mesh, sceneObject());
    Msh::RotModel(mesh.get(), isFill, isDisUv, n, points, t);
}

} // namespace nb
