// PrimitiveShape: a component that rebuilds one of six shapes every frame from its settings,
// so changes show at once; RotModel: a component that builds a lathe shape on request.
//
// Both keep one mesh for their lifetime (Msh::Init creates it on first use and installs it in
// the object's MeshFilter; later builds overwrite its contents), then place the vertices with
// their Tf `t`. Each rebuild allocates a whole mesh's worth of data: fine for a few tuned
// shapes; callers that need a fixed shape generate it once with Msh.
//
// Depends on: util/Msh.h, util/Tf.h, platform/component.h.
#pragma once

#include "platform/component.h"
#include "util/Msh.h"
#include "util/Tf.h"

#include <memory>
#include <vector>

namespace nb {

enum class PrimitiveShapeType { Box = 0, Cone = 1, Cylinder = 2, UvSphere = 3, IcoSphere = 4, Torus = 5 };

class PrimitiveShape : public Behaviour {
  public:
    PrimitiveShapeType type = PrimitiveShapeType::Box;
    bool isVertexNormal = true; // smooth (shared-vertex) normals instead of flat faces
    Tf t;                       // placement applied to the generated vertices
    Vec3 boxSize{1, 1, 1};
    int cylinderVertices = 32;
    float cylinderRadius = 0.5f;
    float cylinderDepth = 1; // height
    int coneVertices = 32;
    float coneRadius1 = 0.5f; // bottom
    float coneRadius2 = 0;    // top
    float coneDepth = 1;
    int uvSphereSegments = 32;
    int uvSphereRings = 16;
    float uvSphereRadius = 0.5f;
    int icoSphereSubdivisions = 2;
    float icoSphereRadius = 0.5f;
    int torusMajorSegments = 48;
    int torusMinorSegments = 12;
    float torusMajorRadius = 0.5f;
    float torusMinorRadius = 0.125f;
    std::shared_ptr<Mesh> mesh; // created on first use

    // One rebuild, as each frame does it.
    void Build();
    void OnFrame() override { Build(); }
};

class RotModel : public Behaviour {
  public:
    bool isFill = true;                                      // close both ends on the axis
    bool isDisUv = true;                                     // texture rows follow the profile's length
    int n = 8;                                               // steps round the axis
    std::vector<Vec2> points{{-0.5f, -0.5f}, {-0.5f, 0.5f}}; // x the radius, y the height
    Tf t;
    std::shared_ptr<Mesh> mesh;

    void UpdateMesh();
};

} // namespace nb
