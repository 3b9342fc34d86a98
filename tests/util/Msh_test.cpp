/*
 * Checks the mesh generators, the material helpers and the components that rebuild meshes from
 * their settings. Shapes are tested at three levels: geometry that must hold for any correct mesh,
 * counts and chosen corners worked out by hand, and fingerprints that fix the output to the last
 * bit. Bounds computed from a shape's parameters are compared with those found by walking its
 * vertices. The component tests need a live engine and objects, while the generator tests work on
 * plain Mesh values.
 */
#include "util/Msh.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <set>
#include <tuple>

#include "platform/engine.h"
#include "platform/render/mesh_renderer.h"
#include "util/Mat.h"
#include "util/PrimitiveShape.h"

namespace nb {
namespace {

// Counts corners by place rather than by vertex, since seams and flat shading repeat a position.
// Coordinates are rounded to a grid of 1e-4, so copies that differ by rounding noise count once.
size_t DistinctPositions(const Mesh& m) {
    std::set<std::tuple<long, long, long>> seen;
    for (Vec3 v : m.vertices())
        seen.insert({std::lround(v.x * 1e4f), std::lround(v.y * 1e4f), std::lround(v.z * 1e4f)});
    return seen.size();
}

// Every triangle with an area faces away from the shape's inside: `centre` gives the inside
// point nearest to a face (the shape's centre for convex shapes).
void ExpectOutwardAndUnit(const Mesh& m, const std::function<Vec3(Vec3)>& centre) {
    const std::vector<int> ts = m.triangles();
    ASSERT_FALSE(ts.empty());
    // A failed ASSERT leaves this function at once, so the loop below is not reached with a
    // partial triangle.
    ASSERT_EQ(ts.size() % 3, 0u);
    const auto& vs = m.vertices();
    int facing = 0;
    for (size_t t = 0; t < ts.size(); t += 3) {
        // The indices are checked before they are used to read the vertices.
        for (int k = 0; k < 3; ++k)
            ASSERT_TRUE(ts[t + k] >= 0 && ts[t + k] < m.vertexCount());
        Vec3 a = vs[size_t(ts[t])], b = vs[size_t(ts[t + 1])], c = vs[size_t(ts[t + 2])];
        // The cross product points to the side set by the corner order, and its length is twice
        // the area, so a near-zero length means there is no direction to judge.
        Vec3 face = Vec3::Cross(b - a, c - a);
        if (face.magnitude() < 1e-6f) continue; // the fans' and poles' degenerate corners
        Vec3 mid = (a + b + c) / 3.0f;
        // A positive dot product means the face looks away from the inside point; reversing the
        // corner order would flip the sign.
        EXPECT_GT(Vec3::Dot(face, mid - centre(mid)), 0) << "triangle " << t / 3;
        ++facing;
        // Corners of a triangle with an area carry unit normals (a flat corner of a zero-area
        // triangle has none to carry).
        ASSERT_EQ(m.normals().size(), vs.size());
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(m.normals()[size_t(ts[t + k])].magnitude(), 1, 1e-4f);
    }
    // Without this, a mesh of nothing but degenerate triangles would pass.
    EXPECT_GT(facing, 0);
}

// The inside point for shapes built around the origin.
Vec3 Origin(Vec3) { return {}; }

TEST(Msh, ClosedShapesFaceOutwardWithUnitNormals) {
    struct Case {
        const char* name;
        std::function<void(Mesh*)> build;
        std::function<Vec3(Vec3)> centre;
    };
    // No move, no turn and unit scale, so the lathe profiles keep their own coordinates.
    const Tf placed(Vec3{0, 0, 0}, Vec3{0, 0, 0}, Vec3{1, 1, 1});
    const std::vector<Vec3> straight = {{0, 0, 0}, {0, 0, 4}, {0, 0, 8}};
    // A torus is not convex: faces by the hole look toward the axis, so its inside point is the
    // nearest point on the ring, found by dropping y and scaling to the ring radius, 1 or 2. The
    // sector, segment and road do not lie around the origin, so they name a fixed point within the
    // solid.
    const Case cases[] = {
        {"box",
         [](Mesh* m) {
             Msh::Box(m, {2, 3, 4});
         },
         Origin},
        {"cylinder smooth", [](Mesh* m) { Msh::Cone(m, 12, 0.5f, 0.5f, 2, true); }, Origin},
        {"cone flat", [](Mesh* m) { Msh::Cone(m, 7, 1, 0, 1, false); }, Origin},
        {"truncated cone", [](Mesh* m) { Msh::Cone(m, 5, 1, 0.3f, 1, true); }, Origin},
        {"uv sphere smooth", [](Mesh* m) { Msh::UvSphere(m, 16, 8, 2, true); }, Origin},
        {"uv sphere flat", [](Mesh* m) { Msh::UvSphere(m, 6, 3, 1, false); }, Origin},
        {"uv sphere one ring", [](Mesh* m) { Msh::UvSphere(m, 5, 2, 1, true); }, Origin},
        {"ico sphere", [](Mesh* m) { Msh::IcoSphere(m, 3, 1.5f); }, Origin},
        {"torus smooth", [](Mesh* m) { Msh::Torus(m, 12, 6, 1, 0.25f, true); },
         [](Vec3 p) { return Vec3(p.x, 0, p.z).normalized(); }},
        {"torus flat", [](Mesh* m) { Msh::Torus(m, 5, 4, 2, 0.5f, false); },
         [](Vec3 p) { return Vec3(p.x, 0, p.z).normalized() * 2.0f; }},
        {"sector", [](Mesh* m) { Msh::SectorSegment(m, 1, 0.2f, 0, 90, 120, 6, false); },
         [](Vec3) { return Vec3(0, 0, 0.4f); }},
        {"segment", [](Mesh* m) { Msh::SectorSegment(m, 1, 0.2f, 0.5f, 0, 100, 5, true); },
         [](Vec3) { return Vec3(0.9f, 0.5f, 0); }},
        {"lathe default",
         [&](Mesh* m) {
             // The profile runs at distance 0.5 from the axis, from y = -0.5 to 0.5, so turning it
             // gives a cylinder.
             Msh::RotModel(m, true, true, 8, {{-0.5f, -0.5f}, {-0.5f, 0.5f}}, placed);
         },
         Origin},
        {"lathe vase",
         [&](Mesh* m) {
             Msh::RotModel(m, true, false, 10, {{-1, -1}, {-0.6f, 0}, {-0.8f, 1}}, placed);
         },
         Origin},
        {"road",
         [&](Mesh* m) {
             Msh::Road(m, false, straight, {}, {2, 1});
         },
         [](Vec3) { return Vec3(0, 0, 4); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mesh m;
        c.build(&m);
        ExpectOutwardAndUnit(m, c.centre);
    }
}

TEST(Msh, CountsAndCornersOfEachShape) {
    Mesh m;
    Msh::Box(&m, {2, 2, 2});
    // Six faces with four corners of their own, so that each face can have its own normal, and two
    // triangles per face.
    EXPECT_EQ(m.vertexCount(), 24);
    EXPECT_EQ(m.triangles().size(), 36u);
    EXPECT_EQ(m.vertices()[0], Vec3(-1, -1, 1));
    // Vertex 20 is the first corner of the sixth face, and normal 12 belongs to the fourth, which
    // looks up.
    EXPECT_EQ(m.vertices()[20], Vec3(1, -1, 1));
    EXPECT_EQ(m.normals()[12], Vec3(0, 1, 0));
    EXPECT_EQ(m.uv()[4], Vec2(0.5f, 1.0f / 3));
    EXPECT_EQ(m.uv()[14], Vec2(0.5f, 1));

    Msh::Cone(&m, 4, 1, 1, 2, true);
    // Four vertices for each of the 4 segments, plus 2 that repeat the first segment's wall at the
    // texture seam.
    EXPECT_EQ(m.vertexCount(), 18);
    const std::vector<int> cone = m.triangles();
    EXPECT_EQ(std::vector<int>(cone.begin(), cone.begin() + 3), (std::vector<int>{0, 1, 4}));
    // The wall takes 4 quads * 6 = 24 indices, so this is the first cap triangle. Its corners sit
    // in the same slot of segments 0, 1 and 2, four vertices apart.
    EXPECT_EQ(std::vector<int>(cone.begin() + 24, cone.begin() + 27), (std::vector<int>{2, 6, 10}));
    EXPECT_EQ(m.vertices()[16], m.vertices()[0]); // the texture seam
    // The copy has the position of vertex 0 but u = 1, so the last wall quad does not run the
    // texture backwards.
    EXPECT_EQ(m.uv()[16], Vec2(1, 0));

    Msh::UvSphere(&m, 8, 4, 1, true);
    // Three rows between the poles, each with 8 + 1 vertices for the seam, then one pole vertex
    // per segment at either end.
    EXPECT_EQ(m.vertexCount(), 9 * 3 + 16);
    // Two bands of 8 quads give 32 triangles and the poles 16 more: 48 * 3 = 144.
    EXPECT_EQ(m.triangles().size(), 144u);
    EXPECT_NEAR(m.vertices()[0].y, -std::cos(45 * kDeg2Rad), 1e-6f); // the rows start at the bottom
    EXPECT_EQ(m.uv()[27], Vec2(0.5f / 8, 0));                        // first south pole

    // Levels 0 and 1 are both the plain icosahedron. From there each level splits a face into four
    // and adds one vertex per edge: 12 + 30 = 42 vertices and 20 * 4 = 80 faces.
    const std::tuple<int, int, size_t> ico[] = {
        {0, 12, 20}, {1, 12, 20}, {2, 42, 80}, {3, 162, 320}, {4, 642, 1280}};
    for (auto [subdivisions, vertices, faces] : ico) {
        Msh::IcoSphere(&m, subdivisions, 1);
        EXPECT_EQ(m.vertexCount(), vertices) << subdivisions;
        EXPECT_EQ(m.triangles().size(), faces * 3) << subdivisions;
        EXPECT_TRUE(m.uv().empty());
        for (Vec3 v : m.vertices())
            EXPECT_NEAR(v.magnitude(), 1, 1e-5f);
    }

    Msh::Torus(&m, 4, 3, 1, 0.25f, true);
    // Both directions repeat their first line for the texture: (4 + 1) * (3 + 1) vertices, while 4
    // * 3 quads give 72 indices.
    EXPECT_EQ(m.vertexCount(), 20);
    EXPECT_EQ(m.triangles().size(), 72u);
    EXPECT_EQ(m.vertices()[0], Vec3(1.25f, 0, 0));
    EXPECT_EQ(m.normals()[0], Vec3(1, 0, 0));

    Msh::SectorSegment(&m, 1, 1, 0, 0, 90, 4, false);
    // Five arc points on two levels make 10, and the sector adds the centre on both levels. The
    // segment below closes with a chord instead, so it stays at 10.
    EXPECT_EQ(DistinctPositions(m), 12u);
    EXPECT_EQ(m.vertexCount(), int(m.triangles().size())); // flat
    Msh::SectorSegment(&m, 1, 1, 0, 0, 90, 4, true);
    EXPECT_EQ(DistinctPositions(m), 10u);

    Msh::Road(&m, false, {{0, 0, 0}, {0, 0, 5}}, {}, {2, 1});
    // One straight section has four sides and two ends, 6 * 6 = 36 corners with none shared, at
    // the 8 corners of a box.
    EXPECT_EQ(m.vertexCount(), 36);
    EXPECT_EQ(DistinctPositions(m), 8u);
    Mesh untouched;
    // A single point spans no section, and the mesh is left as it was.
    Msh::Road(&untouched, false, {{0, 0, 0}}, {}, {2, 1});
    EXPECT_EQ(untouched.vertexCount(), 0);
    Msh::Road(&m, true, {{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 0, 4}}, {}, {1, 1});
    // Four points closed into a loop make four sections of 24 vertices, plus 12 for the two ends.
    EXPECT_EQ(m.vertexCount(), 24 * 4 + 12); // the loop closes on its first point
}

// Pins every value the generators write, bit for bit: positions, normals, texture coordinates,
// triangle order and bounds. A faster generator must reproduce these exactly.
uint64_t Fingerprint(const Mesh& m) {
    uint64_t hash = 14695981039346656037ull;
    // Each byte is mixed in by exclusive or and then spread by the multiplication, so the order of
    // the bytes matters as well as their values.
    auto mix = [&hash](const void* data, size_t bytes) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < bytes; ++i)
            hash = (hash ^ p[i]) * 1099511628211ull;
    };
    const std::vector<int> ts = m.triangles();
    // The four lengths go in first, so moving data from one array to the next changes the hash
    // even when the joined bytes are the same.
    const size_t sizes[4] = {m.vertices().size(), m.normals().size(), m.uv().size(), ts.size()};
    mix(sizes, sizeof sizes);
    // Raw bytes are stricter than comparing floats: 0 and -0 are equal as floats but hash
    // differently.
    mix(m.vertices().data(), m.vertices().size() * sizeof(Vec3));
    mix(m.normals().data(), m.normals().size() * sizeof(Vec3));
    mix(m.uv().data(), m.uv().size() * sizeof(Vec2));
    mix(ts.data(), ts.size() * sizeof(int));
    mix(&m.bounds(), sizeof(Bounds));
    return hash;
}

TEST(Msh, GeneratorsWriteExactlyThePinnedValues) {
    struct Case {
        const char* name;
        std::function<void(Mesh*)> build;
        // The expected hash. It says only that something changed, not what, so the other tests are
        // the place to find the cause.
        uint64_t fingerprint;
    };
    const Case cases[] = {
        {"box",
         [](Mesh* m) {
             Msh::Box(m, {1, 2, 3});
         },
         14337023782273158324ull},
        {"cone smooth", [](Mesh* m) { Msh::Cone(m, 12, 1, 0.25f, 2, true); }, 12489588610306040919ull},
        {"cone flat", [](Mesh* m) { Msh::Cone(m, 5, 0.5f, 0.5f, 1, false); }, 16740673861028803192ull},
        {"uv sphere", [](Mesh* m) { Msh::UvSphere(m, 64, 32, 0.5f, true); }, 3325617935815550224ull},
        {"uv sphere odd", [](Mesh* m) { Msh::UvSphere(m, 7, 3, 1.7f, true); }, 1188211975344088936ull},
        {"uv sphere inside out", [](Mesh* m) { Msh::UvSphere(m, 5, 2, -1.5f, true); },
         4998218667649587773ull},
        {"uv sphere flat", [](Mesh* m) { Msh::UvSphere(m, 9, 6, 0.75f, false); }, 8998211915772617364ull},
        {"ico 1", [](Mesh* m) { Msh::IcoSphere(m, 1, 0.5f); }, 3020164572027969634ull},
        {"ico 3", [](Mesh* m) { Msh::IcoSphere(m, 3, 1.3f); }, 2083545514545867291ull},
        {"ico 5", [](Mesh* m) { Msh::IcoSphere(m, 5, 0.5f); }, 11953295305003785682ull},
        {"ico inside out", [](Mesh* m) { Msh::IcoSphere(m, 2, -2); }, 15411754516251799793ull},
        {"torus", [](Mesh* m) { Msh::Torus(m, 96, 24, 0.5f, 0.125f, true); }, 7078467035740700900ull},
        {"torus odd", [](Mesh* m) { Msh::Torus(m, 5, 3, 1.1f, -0.3f, true); }, 6994993480519088855ull},
        {"torus no tube", [](Mesh* m) { Msh::Torus(m, 4, 2, 1, 0, true); }, 13852541128207661868ull},
        {"torus flat", [](Mesh* m) { Msh::Torus(m, 7, 5, 2, 0.5f, false); }, 14273973075406465372ull},
    };
    for (const Case& c : cases) {
        Mesh fresh;
        c.build(&fresh);
        EXPECT_EQ(Fingerprint(fresh), c.fingerprint) << c.name;
        Mesh reused; // a rebuild over a larger mesh of another shape must not leave anything behind
        // This sphere has 71 * 39 + 140 = 2909 vertices, more than the largest case, "ico 5" with
        // 2562, so the rebuild really has to shrink the arrays.
        Msh::UvSphere(&reused, 70, 40, 3, true);
        c.build(&reused);
        EXPECT_EQ(Fingerprint(reused), c.fingerprint) << c.name << " rebuilt";
    }
}

TEST(Msh, BoundsTakenFromTheShapeEqualAPassOverTheVertices) {
    // Bit for bit, including the zero and not-a-number bounds that only a pass in order settles.
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // The builders run after these loops have ended, so they capture their parameters by value. A
    // reported case number maps back to the loops: 0 to 143 are UV spheres, 144 to 303 tori and
    // 304 to 343 icospheres.
    std::vector<std::function<void(Mesh*)>> builds;
    for (int segments : {1, 2, 3, 4, 7, 64})
        for (int rings : {2, 3, 5, 32})
            for (float radius : {0.5f, -1.5f, 0.0f, 3e38f, nan, inf})
                builds.push_back([=](Mesh* m) { Msh::UvSphere(m, segments, rings, radius, true); });
    for (int major : {1, 2, 3, 5, 96})
        for (int minor : {1, 2, 3, 24})
            for (auto [big, small] : {std::pair{0.5f, 0.125f},
                                      {1.1f, -0.3f},
                                      {1.0f, 0.0f},
                                      {0.0f, 0.7f},
                                      {0.2f, 2.0f},
                                      {3e38f, 3e38f},
                                      {nan, 1.0f},
                                      {1.0f, inf}})
                builds.push_back([=](Mesh* m) { Msh::Torus(m, major, minor, big, small, true); });
    // The sizes go to both ends of the float range: 3e38 cannot even be doubled, and the square of
    // 1e-20 is too small to keep full precision.
    for (int subdivisions : {0, 1, 2, 3, 5})
        for (float radius : {0.5f, -2.0f, 0.0f, 1e-20f, 9e37f, 3e38f, nan, inf})
            builds.push_back([=](Mesh* m) { Msh::IcoSphere(m, subdivisions, radius); });
    for (size_t k = 0; k < builds.size(); ++k) {
        Mesh built;
        builds[k](&built);
        Mesh passed;
        passed.SetVertices(built.vertices()); // recalculates the bounds
        // A bytewise comparison, because NaN is unequal to itself under == and 0 would match -0.
        EXPECT_EQ(std::memcmp(&built.bounds(), &passed.bounds(), sizeof(Bounds)), 0) << "case " << k;
    }
}

TEST(Msh, MidpointIndexIsCachedPerEdgeInEitherOrder) {
    std::vector<Vec3> vs = {{2, 0, 0}, {0, 2, 0}, {0, 0, 2}};
    MidPntCache dic;
    const int first = Msh::GetMidPntIdx(0, 1, vs, dic, 2);
    EXPECT_EQ(first, 3);
    // The plain midpoint (1, 1, 0) has length sqrt(2); pushed out to radius 2 it becomes (sqrt(2),
    // sqrt(2), 0).
    EXPECT_NEAR(vs[3].x, std::sqrt(2.0f), 1e-6f);
    EXPECT_NEAR(vs[3].magnitude(), 2, 1e-6f);
    // Two neighbouring triangles walk their shared edge in opposite directions. If the order
    // mattered, each would get its own vertex and the surface would split there.
    EXPECT_EQ(Msh::GetMidPntIdx(1, 0, vs, dic, 2), first);
    EXPECT_EQ(Msh::GetMidPntIdx(1, 2, vs, dic, 2), 4);
    EXPECT_EQ(vs.size(), 5u);
    // The second index is new on each pass, so these are 200 further edges, and each call adds the
    // vertex that a later pass refers to.
    for (int i = 0; i < 200; ++i) // growing the table keeps every entry
        Msh::GetMidPntIdx(i % 3, 3 + i, vs, dic, 1);
    EXPECT_EQ(Msh::GetMidPntIdx(0, 1, vs, dic, 2), first);
    EXPECT_EQ(dic.size(), 202u);
}

TEST(Msh, RebuildingAtTheSameSizeRefillsTheSameMemory) {
    Mesh m;
    Msh::UvSphere(&m, 16, 8, 1, true);
    // The address stands for the buffer: if it is the same after the second build, the vertices
    // were refilled in place without a new allocation.
    const Vec3* vertices = m.vertices().data();
    Msh::UvSphere(&m, 16, 8, 2, true);
    EXPECT_EQ(m.vertices().data(), vertices);
    EXPECT_NEAR(m.vertices()[0].magnitude(), 2, 1e-5f);
    Msh::Torus(&m, 6, 4, 1, 0.25f, true);
    Msh::Torus(&m, 6, 4, 1, 0.5f, true);
    EXPECT_EQ(m.vertexCount(), 35);
    // The outermost point is at 1 + 0.5, so the second torus did replace the first one's values.
    EXPECT_EQ(m.vertices()[0], Vec3(1.5f, 0, 0));
}

TEST(Msh, LatheDefaultIsAClosedCylinder) {
    Mesh m;
    // Built outside a scene, just to read the component's default settings.
    RotModel model;
    Msh::RotModel(&m, model.isFill, model.isDisUv, model.n, model.points, model.t);
    // Three bands of 8 quads with 6 unshared corners: the wall, and a cap at either end because
    // the profile is filled in to the axis.
    EXPECT_EQ(m.vertexCount(), 3 * 8 * 6);
    float maxRadius = 0;
    for (Vec3 v : m.vertices()) {
        maxRadius = std::max(maxRadius, Vec2(v.x, v.z).magnitude());
        EXPECT_NEAR(std::fabs(v.y), 0.5f, 1e-6f);
    }
    EXPECT_NEAR(maxRadius, 0.5f, 1e-6f);
    // Texture rows by profile length: the caps take 0.5 / 2 of the height each.
    EXPECT_NEAR(m.uv()[1].y, 0.25f, 1e-6f);
    // The second band starts at vertex 8 * 6. It adds the wall's 1 / 2 to the 0.25 of the first
    // cap.
    EXPECT_NEAR(m.uv()[8 * 6 + 1].y, 0.75f, 1e-6f);
    // Without the length-based rows the three bands share the texture height equally.
    Msh::RotModel(&m, true, false, 8, model.points, model.t);
    EXPECT_NEAR(m.uv()[1].y, 1.0f / 3, 1e-6f);
    // Both points coincide, so a division by the profile length would be 0 / 0; the one band takes
    // the full height.
    Msh::RotModel(&m, false, true, 4, {{-1, 2}, {-1, 2}}, model.t); // no length: rows by count
    EXPECT_NEAR(m.uv()[1].y, 1, 1e-6f);

    // The scale doubles the radius from 0.5 to 1, and the move lifts the centre to y = 3.
    Tf tf(Vec3{0, 3, 0}, Vec3{0, 0, 0}, Vec3{2, 1, 2});
    Msh::RotModel(&m, true, true, 8, model.points, tf);
    for (Vec3 v : m.vertices())
        EXPECT_LE(Vec2(v.x, v.z).magnitude(), 1 + 1e-5f);
    EXPECT_NEAR(m.bounds().center.y, 3, 1e-5f);
}

TEST(Msh, TooFewStepsGiveAnEmptyMesh) {
    const std::function<void(Mesh*)> builds[] = {
        [](Mesh* m) { Msh::Cone(m, 0, 1, 1, 1, true); },
        [](Mesh* m) { Msh::UvSphere(m, 8, 1, 1, true); },
        [](Mesh* m) { Msh::UvSphere(m, 0, 4, 1, false); },
        [](Mesh* m) { Msh::Torus(m, 0, 3, 1, 1, true); },
        [](Mesh* m) { Msh::SectorSegment(m, 1, 1, 0, 0, 90, 0, false); },
        [](Mesh* m) {
            Msh::RotModel(m, true, true, 0, {{-1, 0}}, Tf());
        },
    };
    for (const auto& build : builds) {
        Mesh m;
        // The mesh starts out as a box, so an empty result shows that the builder cleared it and
        // did not merely return early.
        Msh::Box(&m, {1, 1, 1});
        build(&m);
        EXPECT_EQ(m.vertexCount(), 0);
        EXPECT_TRUE(m.triangles().empty());
        build(nullptr); // a missing mesh is left alone
    }
}

TEST(Msh, UpdTfPlacesVerticesAndTurnsNormals) {
    Mesh m;
    Msh::Box(&m, {2, 2, 2});
    Msh::UpdTf(&m, Tf(Vec3{10, 0, 0}, Vec3{0, 90, 0}, Vec3{2, 1, 1}));
    // Vertex 0 (-1, -1, 1): scaled to (-2, -1, 1), turned 90 about y to (1, -1, 2), moved.
    EXPECT_EQ(m.vertices()[0], Vec3(11, -1, 2));
    EXPECT_EQ(m.normals()[0], Vec3(0, 0, 1)); // the left face now looks forward
    // The scale of 2 along x would leave the side normals with a wrong length if they were not
    // brought back to 1.
    for (Vec3 n : m.normals())
        EXPECT_NEAR(n.magnitude(), 1, 1e-5f);
}

TEST(Mat, RenModeTable) {
    struct Case {
        RenderingMode mode;
        int src, dst, zWrite;
        bool test, blend, premultiply;
        int queue;
    };
    const Case cases[] = {
        {RenderingMode::Opaque, 1, 0, 1, false, false, false, -1},
        {RenderingMode::Cutout, 1, 0, 1, true, false, false, 2450},
        {RenderingMode::Fade, 5, 10, 0, false, true, false, 3000},
        {RenderingMode::Transparent, 1, 10, 0, false, false, true, 3000},
    };
    // One material goes through the modes in turn, so each row also checks that the settings of
    // the row before are undone: the keyword that Cutout turns on must be off again in Fade.
    Material mat("Standard");
    for (const Case& c : cases) {
        Mat::RenMode(&mat, c.mode);
        EXPECT_EQ(mat.GetInt("_SrcBlend"), c.src);
        EXPECT_EQ(mat.GetInt("_DstBlend"), c.dst);
        EXPECT_EQ(mat.GetInt("_ZWrite"), c.zWrite);
        EXPECT_EQ(mat.IsKeywordEnabled("_ALPHATEST_ON"), c.test);
        EXPECT_EQ(mat.IsKeywordEnabled("_ALPHABLEND_ON"), c.blend);
        EXPECT_EQ(mat.IsKeywordEnabled("_ALPHAPREMULTIPLY_ON"), c.premultiply);
        EXPECT_EQ(mat.rawRenderQueue(), c.queue);
        EXPECT_EQ(int(mat.renderMode()), int(c.mode)); // the renderer reads the same mode
    }
    Mat::RenMode(&mat, RenderingMode::Fade);
    // A value outside the table changes nothing, so the Fade settings checked below are still in
    // place.
    Mat::RenMode(&mat, RenderingMode(7));
    EXPECT_EQ(mat.GetInt("_DstBlend"), 10);
    EXPECT_FALSE(mat.blendState().zWrite);
    EXPECT_EQ(mat.renderQueue(), 3000);
    // A null material is accepted; the test passes here simply by not crashing.
    Mat::RenMode(nullptr, RenderingMode::Opaque);
}

TEST(Mat, FindNameByPrefixInRendererOrder) {
    Engine engine;
    SceneObject* go = SceneObject::Create("go");
    auto* renderer = go->AddComponent<MeshRenderer>();
    auto skin = std::make_shared<Material>("Standard"), skinDark = std::make_shared<Material>("Standard");
    skin->name = "Skin";
    skinDark->name = "SkinDark";
    // The longer name comes first on purpose: "Skin" is a prefix of "SkinDark", so the first match
    // wins over the exact one behind it.
    renderer->sharedMaterials = {skinDark, skin};
    EXPECT_EQ(Mat::FindName(go, "Skin"), skinDark.get());
    EXPECT_EQ(Mat::FindName(go, "SkinD"), skinDark.get());
    EXPECT_EQ(Mat::FindName(go, "Hair"), nullptr);
    // An empty prefix would match any name, so the null result comes from the object having no
    // renderer.
    EXPECT_EQ(Mat::FindName(SceneObject::Create("bare"), ""), nullptr);
}

TEST(PrimitiveShape, RebuildsEachFrameIntoItsOwnMesh) {
    Engine engine;
    SceneObject* go = SceneObject::Create("shape");
    auto* filter = go->AddComponent<MeshFilter>();
    auto* renderer = go->AddComponent<MeshRenderer>();
    auto* shape = go->AddComponent<PrimitiveShape>();
    // The first step makes the component create its mesh, hand it to the filter and give the
    // renderer a material.
    engine.Step(0.02f);
    ASSERT_TRUE(shape->mesh);
    EXPECT_EQ(filter->sharedMesh, shape->mesh);
    ASSERT_TRUE(renderer->sharedMaterial());
    EXPECT_EQ(renderer->sharedMaterial()->shader()->name, "Standard");
    // With its default settings the component builds a shape with the vertex count of a box.
    EXPECT_EQ(shape->mesh->vertexCount(), 24);

    // Holding the first mesh keeps it alive, so a newly made one could not take over its address
    // and pass the comparison below.
    std::shared_ptr<Mesh> first = shape->mesh;
    shape->type = PrimitiveShapeType::Cylinder;
    shape->cylinderVertices = 6;
    shape->t.t = {0, 2, 0};
    engine.Step(0.02f);
    EXPECT_EQ(shape->mesh, first); // the same mesh, new contents
    // Four vertices per segment and two for the seam, as with the cone above.
    EXPECT_EQ(shape->mesh->vertexCount(), 4 * 6 + 2);
    EXPECT_NEAR(shape->mesh->bounds().center.y, 2, 1e-5f);
    EXPECT_NEAR(shape->mesh->vertices()[0].x, 0.5f, 1e-6f);

    SceneObject* bare = SceneObject::Create("bare"); // no filter or renderer: the mesh is still built
    auto* lathe = bare->AddComponent<RotModel>();
    // Called directly, without an engine step, to show that building the mesh does not depend on
    // the frame loop.
    lathe->UpdateMesh();
    ASSERT_TRUE(lathe->mesh);
    EXPECT_EQ(lathe->mesh->vertexCount(), 3 * 8 * 6);
}

} // namespace
} // namespace nb
