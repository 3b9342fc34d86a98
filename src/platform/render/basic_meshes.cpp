/*
 * Builds the cube, sphere and quad on the CPU as parallel position, normal and UV lists plus
 * triangle indices. Each maker fills its lists and hands them to Assemble, which moves them into a
 * new Mesh. One index picks the same slot in all three lists, so a position must be added together
 * with its normal and UV.
 */
#include "platform/render/basic_meshes.h"

#include <cmath>
#include <utility>
#include <vector>

namespace nb {

namespace {

std::shared_ptr<Mesh> Assemble(const char* name, std::vector<Vec3> vertices, std::vector<Vec3> normals,
                               std::vector<Vec2> uv, std::vector<int> triangles) {
    auto m = std::make_shared<Mesh>();
    m->name = name;
    m->SetVertices(std::move(vertices));
    m->SetNormals(std::move(normals));
    m->SetUVs(std::move(uv));
    m->SetTriangles(std::move(triangles));
    return m;
}

} // namespace

std::shared_ptr<Mesh> MakeCubeMesh(float size) {
    const float h = size / 2;
    // Each face: its normal and two in-plane axes chosen so that (u, v) runs clockwise seen
    // from outside.
    struct Face {
        Vec3 n, u, v;
    };
    const Face faces[] = {
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
        {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},   {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    };
    std::vector<Vec3> vs, ns;
    std::vector<Vec2> uv;
    std::vector<int> ts;
    for (const auto& f : faces) {
        // Faces share no vertices, since each needs its own normal: 24 in all. The second face
        // starts at b = 4 and gets indices 4, 5, 6, 4, 6, 7.
        int b = int(vs.size());
        const Vec2 corners[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        for (Vec2 c : corners) {
            vs.push_back((f.n + f.u * (c.x * 2 - 1) + f.v * (c.y * 2 - 1)) * h);
            ns.push_back(f.n);
            uv.push_back(c);
        }
        ts.insert(ts.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    return Assemble("Cube", std::move(vs), std::move(ns), std::move(uv), std::move(ts));
}

std::shared_ptr<Mesh> MakeSphereMesh(float radius, int segments, int rings) {
    std::vector<Vec3> vs, ns;
    std::vector<Vec2> uv;
    std::vector<int> ts;
    // Both counts are divisors, so they must be at least 1. Latitude runs from -90 degrees at r =
    // 0 to +90 at r = rings.
    for (int r = 0; r <= rings; ++r) {
        float lat = kPi * (float(r) / float(rings) - 0.5f);
        // The extra last column repeats the first one's positions with u = 1 instead of 0, so the
        // texture doesn't run backwards across the seam.
        for (int s = 0; s <= segments; ++s) {
            float lon = 2 * kPi * float(s) / float(segments);
            Vec3 n(std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon));
            vs.push_back(n * radius);
            ns.push_back(n);
            uv.push_back({float(s) / float(segments), float(r) / float(rings)});
        }
    }
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            // A row holds segments + 1 vertices, so b lies directly above a: with 24 segments, r =
            // 1 and s = 0 give a = 25, b = 50.
            int a = r * (segments + 1) + s, b = a + segments + 1;
            ts.insert(ts.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    }
    return Assemble("Sphere", std::move(vs), std::move(ns), std::move(uv), std::move(ts));
}

std::shared_ptr<Mesh> MakeQuadMesh(float width, float height) {
    float w = width / 2, h = height / 2;
    return Assemble("Quad", {{-w, -h, 0}, {-w, h, 0}, {w, h, 0}, {w, -h, 0}},
                    std::vector<Vec3>(4, Vec3(0, 0, -1)), {{0, 0}, {0, 1}, {1, 1}, {1, 0}},
                    {0, 1, 2, 0, 2, 3});
}

} // namespace nb
