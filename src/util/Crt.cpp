/*
 * Makes scene objects in two ways: Pri assembles a primitive from meshes built in code, while
 * Effect, Place and RndGo copy a template through Instantiate. The RndGos overloads repeat RndGo,
 * and the spaced ones end in the overload taking gos, which draws random points and rejects those
 * too close to earlier ones. The primitive meshes are built once, on first use, and are the state
 * shared between calls.
 */
#include "util/Crt.h"

#include <cmath>
#include <memory>

#include "platform/render/basic_meshes.h"
#include "platform/render/mesh_renderer.h"
#include "util/Q.h"
#include "util/Rnd.h"

namespace nb {
namespace {

// A surface of revolution about y through the profile points (x the radius, y the height),
// listed from the bottom up; faces outwards.
std::shared_ptr<Mesh> Lathe(const std::string& name, const std::vector<Vec2>& profile, int segments) {
    std::vector<Vec3> vertices;
    std::vector<Vec2> uv;
    std::vector<int> triangles;
    // The profile needs at least two points and segments must be above zero, since rings - 1 and
    // segments are both divisors below.
    int rings = int(profile.size());
    for (int i = 0; i < rings; ++i) {
        // The loop includes s == segments, so the first and last columns share a place but carry u
        // 0 and u 1. Without the extra column the last strip would run the texture backwards.
        for (int s = 0; s <= segments; ++s) {
            float a = 2 * kPi * float(s) / float(segments);
            vertices.push_back({profile[size_t(i)].x * std::cos(a), profile[size_t(i)].y,
                                profile[size_t(i)].x * std::sin(a)});
            uv.push_back({float(s) / float(segments), float(i) / float(rings - 1)});
        }
    }
    for (int i = 0; i + 1 < rings; ++i) {
        for (int s = 0; s < segments; ++s) {
            // Each ring holds segments + 1 vertices, so that is the step up to the next ring. With
            // 24 segments, i = 1 and s = 2 give a = 27, b = 28, c = 52 and d = 53.
            int a = i * (segments + 1) + s, b = a + 1, c = a + segments + 1, d = c + 1;
            // The vertex order makes both triangles face away from the axis; swapping two corners
            // would turn the surface inside out.
            triangles.insert(triangles.end(), {a, c, b, b, c, d});
        }
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->name = name;
    mesh->SetVertices(std::move(vertices));
    mesh->SetUVs(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateNormals();
    return mesh;
}

std::shared_ptr<Mesh> CapsuleMesh() {
    // Radius 0.5, 2 from end to end: two half spheres joined by a tube.
    std::vector<Vec2> profile;
    constexpr int kCapRings = 8;
    for (int k = 0; k <= kCapRings; ++k) {
        // The angle runs from -90 to 0 degrees: k = 0 is the bottom pole (0, -1) and k = 8 the rim
        // (0.5, -0.5).
        float a = -kPi / 2 + kPi / 2 * float(k) / kCapRings;
        profile.push_back({0.5f * std::cos(a), -0.5f + 0.5f * std::sin(a)});
    }
    for (int k = 0; k <= kCapRings; ++k) {
        // The upper half starts at the rim (0.5, 0.5); the strip between the two rims, which Lathe
        // fills in, is the tube.
        float a = kPi / 2 * float(k) / kCapRings;
        profile.push_back({0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    return Lathe("Capsule", profile, 24);
}

std::shared_ptr<Mesh> PlaneMesh() {
    // 10 x 10 in the x-z plane, facing up.
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Plane";
    mesh->SetVertices({{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}});
    mesh->SetNormals(std::vector<Vec3>(4, Vec3::up));
    mesh->SetUVs({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    // Both triangles run in the order that points them to +y, in agreement with the normals set
    // above.
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    return mesh;
}

const char* PrimitiveName(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Sphere:
        return "Sphere";
    case PrimitiveType::Capsule:
        return "Capsule";
    case PrimitiveType::Cylinder:
        return "Cylinder";
    case PrimitiveType::Cube:
        return "Cube";
    case PrimitiveType::Plane:
        return "Plane";
    case PrimitiveType::Quad:
        return "Quad";
    }
    return "Primitive";
}

// One mesh per kind, shared by every primitive of that kind.
std::shared_ptr<Mesh> PrimitiveMesh(PrimitiveType type) {
    // The enumerator's number is the index, so the entries must keep the order of PrimitiveType:
    // Cylinder is 2 and so is its place here. The cylinder's profile starts and ends at radius 0,
    // which closes it with a disc at both ends.
    static const std::shared_ptr<Mesh> meshes[] = {
        MakeSphereMesh(0.5f), CapsuleMesh(), Lathe("Cylinder", {{0, -1}, {0.5f, -1}, {0.5f, 1}, {0, 1}}, 24),
        MakeCubeMesh(1),      PlaneMesh(),   MakeQuadMesh(1, 1),
    };
    return meshes[int(type)];
}

bool IsClear(Color c) { return c.r == 0 && c.g == 0 && c.b == 0 && c.a == 0; }

} // namespace

void Crt::Effect(Vec3 pos, Color col, Transform* parent) {
    SceneObject* go = Instantiate(Resources::Load("Main/Effect"), pos, Quat::identity, parent);
    Renderer* renderer = go->GetComponent<Renderer>();
    if (!renderer)
        throw NullError("Crt::Effect: the template \"Main/Effect\" has no renderer to tint; add one");
    renderer->material()->SetColor(col);
    Destroy(go, 1);
}

SceneObject* Crt::Pri(PrimitiveType type, const Tf& tf, Color col, const std::string& name,
                      Transform* parTf) {
    SceneObject* go = SceneObject::Create(PrimitiveName(type));
    go->AddComponent<MeshFilter>()->sharedMesh = PrimitiveMesh(type);
    auto* renderer = go->AddComponent<MeshRenderer>();
    // Every primitive gets a new Material, so tinting one does not recolour another that shares
    // its mesh.
    renderer->SetSharedMaterial(std::make_shared<Material>("Standard"));
    Transform* t = go->transform();
    t->SetPosition(tf.t);
    t->SetRotation(tf.q());
    // The scale is set while the object has no parent yet, so tf.s is measured in the world;
    // parenting comes last and keeps that placement.
    t->SetLocalScale(tf.s);
    renderer->material()->SetColor(IsClear(col) ? Color::white : col);
    if (!name.empty()) go->name = name;
    if (parTf) t->SetParent(parTf, true);
    return go;
}

SceneObject* Crt::Place(const SceneObject* goPf, const Tf& tf, const std::string& name, Transform* parTf) {
    SceneObject* go = Instantiate(goPf, tf.t, tf.q(), parTf);
    // Here the copy is already under parTf, so the scale is relative to it: tf.s of 1 under a
    // parent scaled by 2 shows as 2.
    go->transform()->SetLocalScale(tf.s);
    if (!name.empty()) go->name = name;
    return go;
}

SceneObject* Crt::Descendant(SceneObject* go, const std::vector<int>& childs) {
    Transform* t = go->transform();
    // Each index picks among the children of the transform reached so far: {1, 0} is the second
    // child's first child. An empty list leaves go itself.
    for (int i : childs)
        t = t->GetChild(i);
    return t->sceneObject();
}

SceneObject* Crt::RndGo(Vec3 pos, const Templates& goPfs, RotType rt, Quat rot, Transform* parTf) {
    const SceneObject* pf = Rnd::List(goPfs);
    // The argument rot counts just for RotType::Rot; the random heading turns about y alone, so
    // the object stays upright.
    Quat q = rt == RotType::Def   ? pf->transform()->rotation()
             : rt == RotType::Rnd ? Q::Euler(0, Rnd::Ang(), 0)
                                  : rot;
    return Instantiate(pf, pos, q, parTf);
}

SceneObject* Crt::RndGo(Vec3 a, Vec3 b, const Templates& goPfs, RotType rt, Quat rot, Transform* parTf) {
    return RndGo(Rnd::Pos(a, b), goPfs, rt, rot, parTf);
}

std::vector<SceneObject*> Crt::RndGos(Vec3 a, Vec3 b, const Templates& goPfs, int n, RotType rt, Quat rot,
                                      Transform* parTf) {
    std::vector<SceneObject*> made;
    // Nothing keeps these objects apart, and n of zero or less yields an empty list.
    for (int i = 0; i < n; ++i)
        made.push_back(RndGo(a, b, goPfs, rt, rot, parTf));
    return made;
}

std::vector<SceneObject*> Crt::RndGos(Vec3 a, Vec3 b, const Templates& goPfs, int n, float dis, RotType rt,
                                      Quat rot, Transform* parTf) {
    return RndGos(a, b, {}, goPfs, n, dis, rt, rot, parTf);
}

std::vector<SceneObject*> Crt::RndGos(Vec3 a, Vec3 b, const std::vector<SceneObject*>& gos,
                                      const Templates& goPfs, int n, float dis, RotType rt, Quat rot,
                                      Transform* parTf) {
    // The cap ends the loop when the box has no room for n objects at this spacing.
    constexpr int kMaxAttempts = 100000;
    std::vector<Vec3> occupied;
    for (const SceneObject* go : gos) {
        // Null entries are skipped and do not count toward n.
        if (go) occupied.push_back(go->transform()->position());
    }
    std::vector<SceneObject*> made;
    // n is the total including gos: with 3 objects there and n of 5, two are made, and with 5 or
    // more, none.
    for (int attempt = 0; attempt < kMaxAttempts && int(occupied.size()) < n; ++attempt) {
        Vec3 candidate = Rnd::Pos(a, b);
        bool spaced = true;
        for (Vec3 p : occupied) {
            // Positions are compared, not sizes, so dis must allow for the objects' extent. A gap
            // of exactly dis is accepted.
            if (Vec3::Distance(candidate, p) < dis) {
                spaced = false;
                break;
            }
        }
        if (!spaced) continue;
        occupied.push_back(candidate);
        made.push_back(RndGo(candidate, goPfs, rt, rot, parTf));
    }
    return made;
}

} // namespace nb
