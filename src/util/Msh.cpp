#include "util/Msh.h"

#include "platform/render/mesh_renderer.h"
#include "platform/scene_object.h"
#include "util/V3.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <optional>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace nb {

// ---- midpoint cache

void MidPntCache::Reserve(size_t entries) {
    size_t want = 16;
    while (want < entries * 2)
        want *= 2;
    if (want <= slots_.size()) return;
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(want, Slot{});
    shift_ = 64 - std::countr_zero(want);
    count_ = 0;
    for (const Slot& s : old)
        if (s.key != kEmpty) Add(s.key, s.index);
}

size_t MidPntCache::SlotOf(uint64_t key) const {
    // Fibonacci hashing: the top bits of the product depend on both indices of the edge.
    size_t mask = slots_.size() - 1;
    size_t at = size_t((key * 0x9E3779B97F4A7C15ull) >> shift_);
    while (slots_[at].key != kEmpty && slots_[at].key != key)
        at = (at + 1) & mask;
    return at;
}

const int* MidPntCache::Find(uint64_t key) const {
    if (slots_.empty()) return nullptr;
    const Slot& s = slots_[SlotOf(key)];
    return s.key == key ? &s.index : nullptr;
}

void MidPntCache::Add(uint64_t key, int index) {
    if ((count_ + 1) * 2 > slots_.size()) Grow();
    Slot& s = slots_[SlotOf(key)];
    if (s.key == kEmpty) ++count_;
    s = {key, index};
}

void MidPntCache::Grow() { Reserve(slots_.empty() ? 8 : slots_.size()); }

namespace {

constexpr float kTurn = 2 * kPi;

void Flatten(const std::vector<Vec3>& vs, const std::vector<int>& ts, std::vector<Vec3>& flatVs,
             std::vector<int>& flatTs) {
    flatVs.resize(ts.size());
    flatTs.resize(ts.size());
    for (size_t k = 0; k < ts.size(); ++k) {
        flatVs[k] = vs[size_t(ts[k])];
        flatTs[k] = int(k);
    }
}

// Cosines and sines of a run of evenly spread angles. Which run a table holds is its kind.
enum class Sweep {
    Turn,         // count + 1 angles over a whole turn (the last closes it)
    SouthToNorth, // the sphere's ring latitudes -90 - k * 180 / count degrees, k = 0 .. count
};

// Where a run of values is least and greatest: a row of vertices that is monotone in one table
// has its extremes there.
struct Span {
    size_t least = 0, greatest = 0;
};
Span SpanOf(const std::vector<float>& values) {
    Span span;
    for (size_t i = 1; i < values.size(); ++i) {
        if (values[i] < values[span.least]) span.least = i;
        if (values[span.greatest] < values[i]) span.greatest = i;
    }
    return span;
}

struct AngleTable {
    Sweep sweep = Sweep::Turn;
    int count = -1;
    unsigned lastUse = 0;
    std::vector<float> cosines, sines;
    std::vector<float> fractions; // i / count, the texture coordinate along the sweep
    Span cosineSpan, sineSpan;
    // The same values laid out as vertex rows, so that a row is one element-wise product (PutRow):
    // (cos, 1, sin) round the y axis and (cos, sin, cos) round a tube; the fraction as a texture
    // u (fraction, 0) or v (0, fraction).
    std::vector<Vec3> aroundY, aroundTube;
    std::vector<Vec2> asU, asV;
};

// The tables of the last few (sweep, count) pairs asked for: a shape rebuilt every frame asks
// for the same ones, and the trigonometry would otherwise be a good part of its cost. The
// least recently used table is refilled, so two tables asked for in turn both stay valid.
const AngleTable& Angles(Sweep sweep, int count) {
    thread_local AngleTable tables[4];
    thread_local unsigned clock = 0;
    AngleTable* oldest = &tables[0];
    for (AngleTable& table : tables) {
        if (table.count == count && table.sweep == sweep) {
            table.lastUse = ++clock;
            return table;
        }
        if (table.lastUse < oldest->lastUse) oldest = &table;
    }
    AngleTable& table = *oldest;
    table.sweep = sweep;
    table.count = count;
    table.lastUse = ++clock;
    table.cosines.resize(size_t(count) + 1);
    table.sines.resize(size_t(count) + 1);
    table.fractions.resize(size_t(count) + 1);
    for (int i = 0; i <= count; ++i) {
        table.fractions[size_t(i)] = float(i) / float(count);
        float a = sweep == Sweep::Turn ? kTurn * float(i) / float(count)
                                       : (-90.0f - float(i) * 180.0f / float(count)) * kDeg2Rad;
        table.cosines[size_t(i)] = std::cos(a);
        table.sines[size_t(i)] = std::sin(a);
    }
    table.cosineSpan = SpanOf(table.cosines);
    table.sineSpan = SpanOf(table.sines);
    table.aroundY.resize(size_t(count) + 1);
    table.aroundTube.resize(size_t(count) + 1);
    table.asU.resize(size_t(count) + 1);
    table.asV.resize(size_t(count) + 1);
    for (size_t i = 0; i <= size_t(count); ++i) {
        const float c = table.cosines[i], s = table.sines[i], f = table.fractions[i];
        table.aroundY[i] = Vec3(c, 1, s);
        table.aroundTube[i] = Vec3(c, s, c);
        table.asU[i] = Vec2(f, 0);
        table.asV[i] = Vec2(0, f);
    }
    return table;
}

void TurnTable(int count, std::vector<float>& cosines, std::vector<float>& sines) {
    const AngleTable& table = Angles(Sweep::Turn, count);
    cosines = table.cosines;
    sines = table.sines;
}

// V3::Nor inlined, with one division instead of three: it runs for every icosphere vertex.
inline Vec3 UnitOrZero(Vec3 v) {
    float len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return len > 0.00001f ? v * (1.0f / len) : Vec3();
}

// Four floats or ints as one value. Plain vector arithmetic: each target compiles it to its own
// vector instructions (SSE2 on any x86-64), one correctly rounded operation per lane, so the
// values are those of the scalar forms on every target.
typedef float Floats __attribute__((vector_size(16)));
typedef int Ints __attribute__((vector_size(16)));
template <class Lanes> Lanes LoadLanes(const void* at) {
    Lanes lanes;
    std::memcpy(&lanes, at, sizeof lanes);
    return lanes;
}
template <class Lanes> void StoreLanes(void* at, Lanes lanes) { std::memcpy(at, &lanes, sizeof lanes); }

// A row of vertices and their normals from a table laid out like them: unit = table ∘ mul,
// vertex = unit * scale (+ offset with Offset; adding would turn a -0 into +0, so shapes centred
// on the origin do not), normal = unit * normalScale. Four vertices are three whole vectors, in
// which the repeating x, y, z take three rotations; no lane needs moving.
template <bool Offset>
void PutRow(const Vec3* table, size_t n, Vec3 mul, float scale, Vec3 offset, float normalScale, Vec3* vs,
            Vec3* ns) {
    static_assert(sizeof(Vec3) == 3 * sizeof(float));
    const Floats m0 = {mul.x, mul.y, mul.z, mul.x}, m1 = {mul.y, mul.z, mul.x, mul.y},
                 m2 = {mul.z, mul.x, mul.y, mul.z};
    const Floats o0 = {offset.x, offset.y, offset.z, offset.x}, o1 = {offset.y, offset.z, offset.x, offset.y},
                 o2 = {offset.z, offset.x, offset.y, offset.z};
    auto put = [&](size_t at, Floats muls, Floats offsets) {
        const Floats unit = LoadLanes<Floats>(&table->x + at) * muls;
        Floats vertex = unit * scale;
        if constexpr (Offset) vertex = offsets + vertex;
        StoreLanes(&vs->x + at, vertex);
        StoreLanes(&ns->x + at, unit * normalScale);
    };
    size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        put(3 * i, m0, o0);
        put(3 * i + 4, m1, o1);
        put(3 * i + 8, m2, o2);
    }
    for (; i < n; ++i) {
        const Vec3 unit = Vec3::Scale(table[i], mul);
        vs[i] = Offset ? offset + unit * scale : unit * scale;
        ns[i] = unit * normalScale;
    }
}

// A row of texture coordinates: the table's, with the zero component replaced by other's
// (the bits put together, so nothing is rounded).
void PutUvRow(const Vec2* table, size_t n, Vec2 other, Vec2* out) {
    static_assert(sizeof(Vec2) == 2 * sizeof(float));
    const Ints pairBits = (Ints)Floats{other.x, other.y, other.x, other.y};
    size_t i = 0;
    for (; i + 2 <= n; i += 2)
        StoreLanes(&out[i].x, LoadLanes<Ints>(&table[i].x) | pairBits);
    auto join = [](float a, float b) {
        return std::bit_cast<float>(std::bit_cast<uint32_t>(a) | std::bit_cast<uint32_t>(b));
    };
    for (; i < n; ++i)
        out[i] = Vec2(join(table[i].x, other.x), join(table[i].y, other.y));
}

// The mesh's own lists, taken out and sized for a rebuild: a shape rebuilt at the same size
// (a component regenerating every frame) refills the same memory, with no allocation and no
// clearing before the writes.
struct Lists {
    std::vector<Vec3> vs, ns;
    std::vector<Vec2> uv;
    std::vector<int> ts;
};
Lists ReuseLists(Mesh* mesh, size_t vertices, size_t indices, size_t uvs) {
    Lists lists;
    mesh->TakeBuffers(lists.vs, lists.ns, lists.uv, lists.ts);
    lists.vs.resize(vertices);
    lists.ns.resize(vertices);
    lists.uv.resize(uvs);
    lists.ts.resize(indices);
    return lists;
}
Lists ReuseLists(Mesh* mesh, size_t vertices, size_t indices) {
    return ReuseLists(mesh, vertices, indices, vertices);
}

// Running bounds over the few vertices that can hold a shape's extremes. Exact() is what a pass
// over every vertex in order gives, or nothing where the order could show: a zero bound (the
// first of the equal zeros gives its sign) or a NaN.
class Extremes {
  public:
    explicit Extremes(Vec3 first) : lo_(first), hi_(first) {}
    void Add(Vec3 v) {
        lo_ = Vec3::Min(lo_, v);
        hi_ = Vec3::Max(hi_, v);
    }
    std::optional<Bounds> Exact() const {
        for (int c = 0; c < 3; ++c)
            if (!(lo_[c] < 0 || lo_[c] > 0) || !(hi_[c] < 0 || hi_[c] > 0)) return std::nullopt;
        return Bounds::MinMax(lo_, hi_);
    }

  private:
    Vec3 lo_, hi_;
};

// Hands smooth lists back to the mesh, with the bounds when the shape knows them; flat shading
// goes through the checked setters.
void Finish(Mesh* mesh, Lists& lists, bool isVertexNormal, const std::optional<Bounds>& bounds = {}) {
    if (!isVertexNormal)
        Msh::VsTsUvRn2(mesh, lists.vs, lists.ts, lists.uv);
    else if (bounds)
        mesh->AdoptBuffers(std::move(lists.vs), std::move(lists.ns), std::move(lists.uv), std::move(lists.ts),
                           *bounds);
    else
        mesh->AdoptBuffers(std::move(lists.vs), std::move(lists.ns), std::move(lists.uv),
                           std::move(lists.ts));
}

// A grid's triangles, `rows` rows of `cells` cells each: the cell in row r and column c is the
// six corners of `cell` moved on by r * stride + c. Two cells are three whole vectors, written
// from registers.
int* PutGrid(int* out, int rows, int cells, int stride, const std::array<int, 6>& cell) {
    const Ints c0 = {cell[0], cell[1], cell[2], cell[3]}, c1 = {cell[4], cell[5], cell[0] + 1, cell[1] + 1},
               c2 = {cell[2] + 1, cell[3] + 1, cell[4] + 1, cell[5] + 1};
    for (int r = 0; r < rows; ++r) {
        const int first = r * stride;
        int c = 0;
        for (; c + 2 <= cells; c += 2, out += 12) {
            const Ints at = {first + c, first + c, first + c, first + c};
            StoreLanes(out, c0 + at);
            StoreLanes(out + 4, c1 + at);
            StoreLanes(out + 8, c2 + at);
        }
        for (; c < cells; ++c)
            for (int k = 0; k < 6; ++k)
                *out++ = cell[size_t(k)] + first + c;
    }
    return out;
}

int* Put3(int* out, int a, int b, int c) {
    out[0] = a;
    out[1] = b;
    out[2] = c;
    return out + 3;
}

} // namespace

// ---- setters

void Msh::Init(std::shared_ptr<Mesh>& mesh, SceneObject* go) {
    if (mesh) return;
    mesh = std::make_shared<Mesh>();
    if (!go) return;
    if (MeshFilter* filter = go->GetComponent<MeshFilter>()) filter->sharedMesh = mesh;
    if (Renderer* renderer = go->GetComponent<Renderer>())
        if (!renderer->sharedMaterial()) renderer->SetSharedMaterial(std::make_shared<Material>("Standard"));
}

void Msh::VsTs(Mesh* mesh, std::vector<Vec3> vs, std::vector<int> ts) {
    if (!mesh) return;
    mesh->Clear();
    mesh->SetVertices(std::move(vs));
    mesh->SetTriangles(std::move(ts));
}

void Msh::VsTsRn(Mesh* mesh, std::vector<Vec3> vs, std::vector<int> ts) {
    if (!mesh) return;
    VsTs(mesh, std::move(vs), std::move(ts));
    mesh->RecalculateNormals();
}

void Msh::VsTsRn2(Mesh* mesh, const std::vector<Vec3>& vs, const std::vector<int>& ts) {
    if (!mesh) return;
    std::vector<Vec3> flatVs;
    std::vector<int> flatTs;
    Flatten(vs, ts, flatVs, flatTs);
    VsTsRn(mesh, std::move(flatVs), std::move(flatTs));
}

void Msh::VsTsUv(Mesh* mesh, std::vector<Vec3> vs, std::vector<int> ts, std::vector<Vec2> uv) {
    if (!mesh) return;
    VsTs(mesh, std::move(vs), std::move(ts));
    mesh->SetUVs(std::move(uv));
}

void Msh::VsTsUvRn(Mesh* mesh, std::vector<Vec3> vs, std::vector<int> ts, std::vector<Vec2> uv) {
    if (!mesh) return;
    VsTsUv(mesh, std::move(vs), std::move(ts), std::move(uv));
    mesh->RecalculateNormals();
}

void Msh::VsTsUvRn2(Mesh* mesh, const std::vector<Vec3>& vs, const std::vector<int>& ts,
                    const std::vector<Vec2>& uv) {
    if (!mesh) return;
    std::vector<Vec3> flatVs;
    std::vector<int> flatTs;
    Flatten(vs, ts, flatVs, flatTs);
    std::vector<Vec2> flatUv(ts.size());
    for (size_t k = 0; k < ts.size(); ++k)
        flatUv[k] = uv[size_t(ts[k])];
    VsTsUvRn(mesh, std::move(flatVs), std::move(flatTs), std::move(flatUv));
}

void Msh::VsTsNs(Mesh* mesh, std::vector<Vec3> vs, std::vector<int> ts, std::vector<Vec3> ns) {
    if (!mesh) return;
    VsTs(mesh, std::move(vs), std::move(ts));
    mesh->SetNormals(std::move(ns));
}

void Msh::VsTsNsUv(Mesh* mesh, std::vector<Vec3> vs, std::vector<int> ts, std::vector<Vec3> ns,
                   std::vector<Vec2> uv) {
    if (!mesh) return;
    VsTsUv(mesh, std::move(vs), std::move(ts), std::move(uv));
    mesh->SetNormals(std::move(ns));
}

void Msh::UpdTf(Mesh* mesh, const Tf& tf) {
    if (!mesh) return;
    Quat q = tf.q();
    std::vector<Vec3> vs = mesh->vertices();
    for (Vec3& v : vs)
        v = Tf::Rot(q, Vec3::Scale(v, tf.s)) + tf.t;
    std::vector<Vec3> ns = mesh->normals();
    for (Vec3& n : ns)
        n = V3::Nor(Tf::Rot(q, n));
    mesh->SetVertices(std::move(vs));
    mesh->SetNormals(std::move(ns));
}

// ---- generators

void Msh::Box(Mesh* mesh, Vec3 size) {
    if (!mesh) return;
    float hx = size.x / 2, hy = size.y / 2, hz = size.z / 2;
    struct Face {
        Vec3 corners[4];
        Vec3 normal;
        float u0, u1, v0, v1;
    };
    constexpr float third = 1.0f / 3, twoThirds = 2.0f / 3;
    const Face faces[6] = {
        {{{-hx, -hy, hz}, {-hx, hy, hz}, {-hx, hy, -hz}, {-hx, -hy, -hz}},
         {-1, 0, 0},
         0,
         0.25f,
         third,
         twoThirds},
        {{{hx, -hy, -hz}, {hx, hy, -hz}, {hx, hy, hz}, {hx, -hy, hz}},
         {1, 0, 0},
         0.5f,
         0.75f,
         third,
         twoThirds},
        {{{-hx, -hy, hz}, {-hx, -hy, -hz}, {hx, -hy, -hz}, {hx, -hy, hz}}, {0, -1, 0}, 0.25f, 0.5f, 0, third},
        {{{-hx, hy, -hz}, {-hx, hy, hz}, {hx, hy, hz}, {hx, hy, -hz}}, {0, 1, 0}, 0.25f, 0.5f, twoThirds, 1},
        {{{-hx, -hy, -hz}, {-hx, hy, -hz}, {hx, hy, -hz}, {hx, -hy, -hz}},
         {0, 0, -1},
         0.25f,
         0.5f,
         third,
         twoThirds},
        {{{hx, -hy, hz}, {hx, hy, hz}, {-hx, hy, hz}, {-hx, -hy, hz}}, {0, 0, 1}, 0.75f, 1, third, twoThirds},
    };
    Lists lists = ReuseLists(mesh, 24, 36);
    Vec3* v = lists.vs.data();
    Vec3* n = lists.ns.data();
    Vec2* t = lists.uv.data();
    int* out = lists.ts.data();
    for (int f = 0; f < 6; ++f) {
        const Face& face = faces[f];
        for (int k = 0; k < 4; ++k) {
            *v++ = face.corners[k];
            *n++ = face.normal;
        }
        *t++ = {face.u0, face.v0};
        *t++ = {face.u0, face.v1};
        *t++ = {face.u1, face.v1};
        *t++ = {face.u1, face.v0};
        const int b = 4 * f;
        out = Put3(out, b, b + 1, b + 3);
        out = Put3(out, b + 3, b + 1, b + 2);
    }
    Finish(mesh, lists, true);
}

void Msh::Cone(Mesh* mesh, int vertices, float radius1, float radius2, float depth, bool isVertexNormal) {
    if (!mesh) return;
    if (vertices < 1) return VsTs(mesh, {}, {});
    const int V = vertices;
    const float d = depth / 2;
    std::vector<float> cosines, sines;
    TurnTable(V, cosines, sines);
    std::vector<Vec3> vs;
    std::vector<Vec2> uv;
    std::vector<int> ts;
    vs.reserve(size_t(4 * V + 2));
    uv.reserve(size_t(4 * V + 2));
    ts.reserve(size_t(6 * V + 6 * std::max(0, V - 2)));
    for (int i = 0; i < V; ++i) {
        float c = cosines[size_t(i)], s = sines[size_t(i)], u = float(i) / float(V);
        Vec3 bottom(radius1 * c, -d, radius1 * s), top(radius2 * c, d, radius2 * s);
        vs.insert(vs.end(), {bottom, top, bottom, top});
        uv.insert(uv.end(), {{u, 0},
                             {u, 0.5f},
                             {0.75f + 0.25f * c, 0.75f - 0.25f * s},
                             {0.25f + 0.25f * c, 0.75f + 0.25f * s}});
    }
    vs.push_back(vs[0]);
    vs.push_back(vs[1]);
    uv.insert(uv.end(), {{1, 0}, {1, 0.5f}});
    for (int i = 0; i < V; ++i) {
        int b = 4 * i;
        ts.insert(ts.end(), {b, b + 1, b + 4, b + 4, b + 1, b + 5});
    }
    for (int j = 0; j + 3 <= V; ++j) {
        ts.insert(ts.end(), {2, 4 * j + 6, 4 * j + 10});
        ts.insert(ts.end(), {3, 4 * j + 11, 4 * j + 7});
    }
    if (isVertexNormal)
        VsTsUvRn(mesh, std::move(vs), std::move(ts), std::move(uv));
    else
        VsTsUvRn2(mesh, vs, ts, uv);
}

namespace {
// Each ring row's x and z are monotone in the turn's cosine and sine, so its extremes lie at the
// table's; the poles add the y extremes. Computed as the vertices are.
std::optional<Bounds> UvSphereBounds(const AngleTable& turn, const AngleTable& rise, int R, float radius) {
    if (!std::isfinite(radius)) return std::nullopt;
    const Span c = turn.cosineSpan, s = turn.sineSpan;
    Extremes extremes(Vec3(0, -radius, 0));
    extremes.Add(Vec3(0, radius, 0));
    for (int k = 1; k < R; ++k) {
        const float cp = rise.cosines[size_t(k)], sp = rise.sines[size_t(k)];
        for (size_t i : {c.least, c.greatest, s.least, s.greatest})
            extremes.Add(Vec3(cp * turn.cosines[i], sp, cp * turn.sines[i]) * radius);
    }
    return extremes.Exact();
}
} // namespace

void Msh::UvSphere(Mesh* mesh, int segments, int rings, float radius, bool isVertexNormal) {
    if (!mesh) return;
    if (segments < 1 || rings < 2) return VsTs(mesh, {}, {});
    const int S = segments, R = rings, row = S + 1;
    const size_t count = size_t(row) * size_t(R - 1) + 2 * size_t(S);
    const AngleTable& turn = Angles(Sweep::Turn, S);
    const AngleTable& rise = Angles(Sweep::SouthToNorth, R);
    const float sign = radius > 0 ? 1.0f : radius < 0 ? -1.0f : 0.0f;

    // Sized once and written in place: the sphere's arrays are the whole cost of the call.
    Lists lists = ReuseLists(mesh, count, size_t(S) * (6 * size_t(R - 2) + 6));
    Vec3* v = lists.vs.data();
    Vec3* n = lists.ns.data();
    Vec2* t = lists.uv.data();
    for (int k = 1; k < R; ++k) {
        const float cp = rise.cosines[size_t(k)], sp = rise.sines[size_t(k)], tv = float(k) / float(R);
        // unit = (cp cos, sp, cp sin); vertex = unit * radius; normal = unit * sign.
        PutRow<false>(turn.aroundY.data(), size_t(row), Vec3(cp, sp, cp), radius, {}, sign, v, n);
        PutUvRow(turn.asU.data(), size_t(row), Vec2(0, tv), t);
        v += row;
        n += row;
        t += row;
    }
    const int B = row * (R - 1), T = (R - 2) * row;
    for (int i = 0; i < S; ++i) {
        float u = (float(i) + 0.5f) / float(S);
        *v++ = Vec3(0, -radius, 0);
        *n++ = Vec3(0, -sign, 0);
        *t++ = Vec2(u, 0);
        *v++ = Vec3(0, radius, 0);
        *n++ = Vec3(0, sign, 0);
        *t++ = Vec2(u, 1);
    }
    int* out = lists.ts.data();
    // The cell pattern: (r, c) (r + 1, c) (r, c + 1) and (r, c + 1) (r + 1, c) (r + 1, c + 1).
    out = PutGrid(out, R - 2, S, row, {0, row, 1, 1, row, row + 1});
    for (int i = 0; i < S; ++i) {
        out = Put3(out, B + 2 * i, i, i + 1);
        out = Put3(out, B + 2 * i + 1, T + i + 1, T + i);
    }
    Finish(mesh, lists, isVertexNormal,
           isVertexNormal ? UvSphereBounds(turn, rise, R, radius) : std::nullopt);
}

int Msh::GetMidPntIdx(int p1, int p2, std::vector<Vec3>& vs, MidPntCache& dic, float r) {
    uint64_t lo = uint64_t(std::min(p1, p2)), hi = uint64_t(std::max(p1, p2));
    uint64_t key = (lo << 32) + hi;
    if (const int* cached = dic.Find(key)) return *cached;
    Vec3 mid = (vs[size_t(p1)] + vs[size_t(p2)]) * 0.5f;
    int index = int(vs.size());
    vs.push_back(UnitOrZero(mid) * r);
    dic.Add(key, index);
    return index;
}

namespace {
constexpr int kIcoFaces[60] = {0, 11, 5,  0, 5,  1, 0, 1, 7, 0, 7,  10, 0, 10, 11, 1, 5, 9, 5, 11,
                               4, 11, 10, 2, 10, 7, 6, 7, 1, 8, 3,  9,  4, 3,  4,  2, 3, 2, 6, 3,
                               6, 8,  3,  8, 9,  4, 9, 5, 2, 4, 11, 6,  2, 10, 8,  6, 7, 9, 8, 1};

// What an icosphere of one subdivision count is made of apart from its size: for each vertex
// after the twelve corners, in order, the two whose midpoint it is (both from an earlier
// round); where each round's vertices end; and the final triangles. It is the same for every
// radius, so a shape rebuilt every frame derives it once, and a build writes each byte of its
// mesh once, with no intermediate levels.
struct IcoPlan {
    int subdivisions = -1;
    unsigned lastUse = 0;
    std::vector<int> parents;      // two per vertex from the 13th on
    std::vector<size_t> roundEnds; // one past each round's last vertex
    std::vector<int> triangles;
};

// Subdivision without an edge map. Face-edge 3f + k runs from corner k to corner k + 1 of face
// f; twin[i] is the face-edge of the neighbouring face that runs the other way along the same
// edge (the faces wind consistently). An edge's midpoint is created by whichever of its two
// face-edges comes first in list order, exactly when a cache asked face by face would create
// it, and the children's twins follow from their parents' without any search.
void DerivePlan(IcoPlan& plan, int rounds) {
    std::vector<int> faces(std::begin(kIcoFaces), std::end(kIcoFaces)), twins(60, -1), mids;
    for (int i = 0; i < 60; ++i) {
        const int from = kIcoFaces[i], to = kIcoFaces[i - i % 3 + (i + 1) % 3];
        for (int o = 0; o < 60; ++o)
            if (kIcoFaces[o] == to && kIcoFaces[o - o % 3 + (o + 1) % 3] == from) twins[size_t(i)] = o;
    }
    plan.parents.clear();
    plan.roundEnds.clear();
    int count = 12;
    for (int round = 0; round < rounds; ++round) {
        const size_t faceEdges = faces.size();
        mids.resize(faceEdges);
        for (size_t i = 0; i < faceEdges; ++i) {
            const size_t twin = size_t(twins[i]);
            if (twin > i) {
                mids[i] = count++;
                plan.parents.push_back(faces[i]);
                plan.parents.push_back(faces[i - i % 3 + (i + 1) % 3]);
            } else {
                mids[i] = mids[twin];
            }
        }
        plan.roundEnds.push_back(size_t(count));
        std::vector<int> nextFaces(faceEdges * 4), nextTwins(faceEdges * 4);
        int* out = nextFaces.data();
        for (size_t f = 0; f < faceEdges; f += 3) {
            const int p1 = faces[f], p2 = faces[f + 1], p3 = faces[f + 2];
            const int m12 = mids[f], m23 = mids[f + 1], m31 = mids[f + 2];
            out = Put3(out, p1, m12, m31);
            out = Put3(out, p2, m23, m12);
            out = Put3(out, p3, m31, m23);
            out = Put3(out, m12, m23, m31);
        }
        // Children of face f, in the order written above: c0 = (p1, m12, m31), c1 = (p2, m23,
        // m12), c2 = (p3, m31, m23), c3 = (m12, m23, m31). Parent edge k is halved into edge 0
        // of child k and edge 2 of child k + 1; the inner edges pair with the middle child.
        int* t = nextTwins.data();
        auto edge = [](size_t face, size_t child, size_t k) { return int(3 * (4 * face + child) + k); };
        for (size_t f = 0; f < faceEdges / 3; ++f) {
            t[edge(f, 0, 1)] = edge(f, 3, 2);
            t[edge(f, 3, 2)] = edge(f, 0, 1);
            t[edge(f, 1, 1)] = edge(f, 3, 0);
            t[edge(f, 3, 0)] = edge(f, 1, 1);
            t[edge(f, 2, 1)] = edge(f, 3, 1);
            t[edge(f, 3, 1)] = edge(f, 2, 1);
            for (size_t k = 0; k < 3; ++k) {
                const size_t twin = size_t(twins[3 * f + k]), g = twin / 3, j = twin % 3;
                t[edge(f, k, 0)] = edge(g, (j + 1) % 3, 2);
                t[edge(f, (k + 1) % 3, 2)] = edge(g, j, 0);
            }
        }
        faces = std::move(nextFaces);
        twins = std::move(nextTwins);
    }
    plan.triangles = std::move(faces);
}

// The plans of the last two counts asked for, the least recently used refilled.
const IcoPlan& IcoPlanOf(int subdivisions) {
    thread_local IcoPlan plans[2];
    thread_local unsigned clock = 0;
    IcoPlan* oldest = &plans[0];
    for (IcoPlan& plan : plans) {
        if (plan.subdivisions == subdivisions) {
            plan.lastUse = ++clock;
            return plan;
        }
        if (plan.lastUse < oldest->lastUse) oldest = &plan;
    }
    DerivePlan(*oldest, std::max(0, subdivisions - 1));
    oldest->subdivisions = subdivisions;
    oldest->lastUse = ++clock;
    return *oldest;
}

// Lanes of x, y and z: four of each, or eight on machines that have AVX2 (IcoRounds).
template <class V> struct Lanes3 { V x, y, z; };
typedef float Floats8 __attribute__((vector_size(32)));

// Square roots in place: one correctly rounded instruction per vector (by reference, so that no
// 32-byte vector crosses a call between code built for different targets).
#if defined(__SSE2__)
inline void TakeSquareRoots(Floats& v) { v = _mm_sqrt_ps(v); }
#else
inline void TakeSquareRoots(Floats& v) {
    for (int k = 0; k < 4; ++k)
        v[k] = std::sqrt(v[k]);
}
#endif
#if defined(__x86_64__)
[[gnu::target("avx2")]] inline void TakeSquareRoots(Floats8& v) { v = _mm256_sqrt_ps(v); }
#endif

// UnitOrZero(v) * scale lane by lane, the same operations in the same order.
template <class V> [[gnu::always_inline]] inline Lanes3<V> UnitsOrZero(const Lanes3<V>& v, float scale) {
    V len = v.x * v.x + v.y * v.y + v.z * v.z;
    TakeSquareRoots(len);
    const V inv = 1.0f / len;
    const auto keep = len > 0.00001f;
    using Mask = decltype(keep);
    const Mask zeroScaled = (Mask)(V{} * scale);
    return {(V)((keep & (Mask)(v.x * inv * scale)) | (~keep & zeroScaled)),
            (V)((keep & (Mask)(v.y * inv * scale)) | (~keep & zeroScaled)),
            (V)((keep & (Mask)(v.z * inv * scale)) | (~keep & zeroScaled))};
}

// Four vertices given as x, y and z lanes, written to out[0 .. 4) with three stores.
void Store4(Vec3* out, const Lanes3<Floats>& v) {
    static_assert(sizeof(Vec3) == 3 * sizeof(float));
    const Floats xy01 = __builtin_shufflevector(v.x, v.y, 0, 4, 1, 5);
    const Floats yz12 = __builtin_shufflevector(v.y, v.z, 1, 5, 2, 6);
    const Floats xy23 = __builtin_shufflevector(v.x, v.y, 2, 6, 3, 7);
    float* f = &out[0].x;
    StoreLanes(f, __builtin_shufflevector(xy01, v.z, 0, 1, 4, 2));
    StoreLanes(f + 4, __builtin_shufflevector(yz12, v.x, 0, 1, 6, 2));
    StoreLanes(f + 8, __builtin_shufflevector(xy23, v.z, 6, 2, 3, 7));
}

// Wider lanes as quarters of four and back (by reference: no 32-byte vector crosses a call).
template <class V> [[gnu::always_inline]] inline Floats Quarter(const V& v, size_t q) {
    if constexpr (sizeof(V) == sizeof(Floats)) {
        return v;
    } else {
        return q == 0 ? __builtin_shufflevector(v, v, 0, 1, 2, 3) : __builtin_shufflevector(v, v, 4, 5, 6, 7);
    }
}
template <class V> [[gnu::always_inline]] inline void Join(V& v, const Floats* quarters) {
    if constexpr (sizeof(V) == sizeof(Floats))
        v = quarters[0];
    else
        v = __builtin_shufflevector(quarters[0], quarters[1], 0, 1, 2, 3, 4, 5, 6, 7);
}
template <class V> [[gnu::always_inline]] inline void StoreVertices(Vec3* out, const Lanes3<V>& v) {
    for (size_t q = 0; q < sizeof(V) / sizeof(Floats); ++q)
        Store4(out + 4 * q, {Quarter(v.x, q), Quarter(v.y, q), Quarter(v.z, q)});
}

// The icosphere's rounds after its twelve corners: each round's vertices and their normals a
// vector of lanes at a time (a round's parents all come from earlier rounds), with the bounds in
// lanes.
template <class V>
[[gnu::always_inline]] inline void IcoRoundsIn(const IcoPlan& plan, Vec3* vs, Vec3* ns, float radius,
                                               Extremes& extremes) {
    constexpr size_t W = sizeof(V) / sizeof(float), quarters = W / 4;
    Lanes3<V> lo, hi;
    const Floats x0 = {vs[0].x, vs[0].x, vs[0].x, vs[0].x}, y0 = {vs[0].y, vs[0].y, vs[0].y, vs[0].y},
                 z0 = {vs[0].z, vs[0].z, vs[0].z, vs[0].z};
    const Floats x0s[2] = {x0, x0}, y0s[2] = {y0, y0}, z0s[2] = {z0, z0};
    Join(lo.x, x0s);
    Join(lo.y, y0s);
    Join(lo.z, z0s);
    hi = lo;
    // The parents of vertex v are at 2v - 24 (the 12 base vertices have none). Indexed from the
    // list's start: a pointer moved before it would be undefined, and null for an empty plan.
    const int* planParents = plan.parents.data();
    auto parents = [planParents](size_t at) { return planParents[at - 24]; };
    size_t v = 12;
    for (size_t end : plan.roundEnds) {
        const size_t first = v;
        // Each block's normals are taken while the next block's vertices are: the two chains of
        // square roots and divisions overlap instead of following each other.
        Lanes3<V> pending{};
        for (; v + W <= end; v += W) {
            Floats x[quarters], y[quarters], z[quarters];
            for (size_t q = 0; q < quarters; ++q) {
                const size_t at = 2 * (v + 4 * q);
                // Each parent read as four lanes (the fourth is the next vertex's x, unused: a
                // parent always comes before the vertex), the pairs summed, then transposed.
                auto sum = [&](size_t k) {
                    return LoadLanes<Floats>(&vs[parents(at + k)].x) +
                           LoadLanes<Floats>(&vs[parents(at + k + 1)].x);
                };
                const Floats s0 = sum(0), s1 = sum(2), s2 = sum(4), s3 = sum(6);
                const Floats xy01 = __builtin_shufflevector(s0, s1, 0, 4, 1, 5);
                const Floats xy23 = __builtin_shufflevector(s2, s3, 0, 4, 1, 5);
                const Floats z01 = __builtin_shufflevector(s0, s1, 2, 6, 3, 7);
                const Floats z23 = __builtin_shufflevector(s2, s3, 2, 6, 3, 7);
                x[q] = __builtin_shufflevector(xy01, xy23, 0, 1, 4, 5);
                y[q] = __builtin_shufflevector(xy01, xy23, 2, 3, 6, 7);
                z[q] = __builtin_shufflevector(z01, z23, 0, 1, 4, 5);
            }
            Lanes3<V> half;
            Join(half.x, x);
            Join(half.y, y);
            Join(half.z, z);
            half = {half.x * 0.5f, half.y * 0.5f, half.z * 0.5f};
            const Lanes3<V> vertex = UnitsOrZero(half, radius);
            StoreVertices(vs + v, vertex);
            if (v != first) StoreVertices(ns + v - W, UnitsOrZero(pending, 1.0f));
            pending = vertex;
            lo = {vertex.x < lo.x ? vertex.x : lo.x, vertex.y < lo.y ? vertex.y : lo.y,
                  vertex.z < lo.z ? vertex.z : lo.z};
            hi = {hi.x < vertex.x ? vertex.x : hi.x, hi.y < vertex.y ? vertex.y : hi.y,
                  hi.z < vertex.z ? vertex.z : hi.z};
        }
        if (v != first) StoreVertices(ns + v - W, UnitsOrZero(pending, 1.0f));
        for (; v < end; ++v) {
            vs[v] = UnitOrZero((vs[parents(2 * v)] + vs[parents(2 * v + 1)]) * 0.5f) * radius;
            ns[v] = UnitOrZero(vs[v]);
            extremes.Add(vs[v]);
        }
    }
    for (size_t k = 0; k < W; ++k) {
        extremes.Add(Vec3(lo.x[k], lo.y[k], lo.z[k]));
        extremes.Add(Vec3(hi.x[k], hi.y[k], hi.z[k]));
    }
}

// Eight lanes where the machine has AVX2, chosen at run time: the default build targets plain
// x86-64. Both forms round every operation exactly as the scalar form does; neither target has
// fused multiply-adds, so the compiler cannot contract a product and a sum into one rounding.
void IcoRounds4(const IcoPlan& plan, Vec3* vs, Vec3* ns, float radius, Extremes& extremes) {
    IcoRoundsIn<Floats>(plan, vs, ns, radius, extremes);
}
#if defined(__x86_64__)
[[gnu::target("avx2")]] void IcoRounds8(const IcoPlan& plan, Vec3* vs, Vec3* ns, float radius,
                                        Extremes& extremes) {
    IcoRoundsIn<Floats8>(plan, vs, ns, radius, extremes);
}
#endif
void IcoRounds(const IcoPlan& plan, Vec3* vs, Vec3* ns, float radius, Extremes& extremes) {
#if defined(__x86_64__)
    static const bool hasAvx2 = __builtin_cpu_supports("avx2");
    if (hasAvx2) return IcoRounds8(plan, vs, ns, radius, extremes);
#endif
    IcoRounds4(plan, vs, ns, radius, extremes);
}
} // namespace

void Msh::IcoSphere(Mesh* mesh, int subdivisions, float radius) {
    if (!mesh) return;
    const IcoPlan& plan = IcoPlanOf(subdivisions);
    const size_t count = 12 + plan.parents.size() / 2;
    Lists lists = ReuseLists(mesh, count, plan.triangles.size(), 0);
    Vec3* vs = lists.vs.data();
    Vec3* ns = lists.ns.data();
    const float a = 0.5257311f * radius, b = 0.8506508f * radius;
    const Vec3 corners[12] = {{-a, b, 0},  {a, b, 0},  {-a, -b, 0}, {a, -b, 0}, {0, -a, b},  {0, a, b},
                              {0, -a, -b}, {0, a, -b}, {b, 0, -a},  {b, 0, a},  {-b, 0, -a}, {-b, 0, a}};
    Extremes extremes(corners[0]);
    for (size_t v = 0; v < 12; ++v) {
        vs[v] = corners[v];
        ns[v] = UnitOrZero(corners[v]);
        extremes.Add(corners[v]);
    }
    IcoRounds(plan, vs, ns, radius, extremes);
    std::copy(plan.triangles.begin(), plan.triangles.end(), lists.ts.begin());
    // Below this size no sum of two vertices overflows, so no vertex is NaN (which the lanes'
    // bounds could miss); the few larger or NaN radii take the pass over the vertices.
    const std::optional<Bounds> bounds = std::fabs(radius) < 1e38f ? extremes.Exact() : std::nullopt;
    if (bounds)
        mesh->AdoptBuffers(std::move(lists.vs), std::move(lists.ns), std::move(lists.uv), std::move(lists.ts),
                           *bounds);
    else
        mesh->AdoptBuffers(std::move(lists.vs), std::move(lists.ns), std::move(lists.uv),
                           std::move(lists.ts));
}

namespace {
// Along one ring of the tube x and z are monotone in the tube's cosine, so each ring's extremes
// in x and z lie at the table's; y is the tube's sine times r on every ring. Computed as the
// vertices are.
std::optional<Bounds> TorusBounds(const AngleTable& major, const AngleTable& minor, float majorRadius,
                                  float minorRadius) {
    if (!std::isfinite(majorRadius) || !std::isfinite(minorRadius)) return std::nullopt;
    const Span c = minor.cosineSpan, s = minor.sineSpan;
    auto vertex = [&](size_t i, size_t j) {
        const float ct = major.cosines[i], st = major.sines[i];
        const Vec3 centre(majorRadius * ct, 0, majorRadius * st);
        return centre + Vec3(minor.cosines[j] * ct, minor.sines[j], minor.cosines[j] * st) * minorRadius;
    };
    Extremes extremes(vertex(0, s.least));
    extremes.Add(vertex(0, s.greatest));
    for (size_t i = 0; i < major.cosines.size(); ++i) {
        extremes.Add(vertex(i, c.least));
        extremes.Add(vertex(i, c.greatest));
    }
    return extremes.Exact();
}
} // namespace

void Msh::Torus(Mesh* mesh, int majorSegments, int minorSegments, float majorRadius, float minorRadius,
                bool isVertexNormal) {
    if (!mesh) return;
    if (majorSegments < 1 || minorSegments < 1) return VsTs(mesh, {}, {});
    const int M = majorSegments, m = minorSegments, row = m + 1;
    const size_t count = size_t(M + 1) * size_t(row);
    const AngleTable& major = Angles(Sweep::Turn, M);
    const AngleTable& minor = Angles(Sweep::Turn, m);
    // The tube offset is the normal; it is handed out at unit length (its length is the tube
    // radius), and the zero tube gets zero normals.
    const float toUnit = minorRadius > 0 ? 1.0f : minorRadius < 0 ? -1.0f : 0.0f;

    Lists lists = ReuseLists(mesh, count, size_t(M) * size_t(m) * 6);
    Vec3* v = lists.vs.data();
    Vec3* n = lists.ns.data();
    Vec2* t = lists.uv.data();
    for (int i = 0; i <= M; ++i) {
        const float ct = major.cosines[size_t(i)], st = major.sines[size_t(i)], u = float(i) / float(M);
        const Vec3 centre(majorRadius * ct, 0, majorRadius * st);
        // unit = (cos ct, sin, cos st); vertex = centre + unit * r; normal = unit * toUnit. The
        // centre's zero y is added too, which turns a negative zero into a positive one.
        PutRow<true>(minor.aroundTube.data(), size_t(row), Vec3(ct, 1, st), minorRadius, centre, toUnit, v,
                     n);
        PutUvRow(minor.asV.data(), size_t(row), Vec2(u, 0), t);
        v += row;
        n += row;
        t += row;
    }
    PutGrid(lists.ts.data(), M, m, row, {0, 1, row, row, 1, row + 1});
    Finish(mesh, lists, isVertexNormal,
           isVertexNormal ? TorusBounds(major, minor, majorRadius, minorRadius) : std::nullopt);
}

void Msh::SectorSegment(Mesh* mesh, float r, float h, float dy, float staAng, float ang, int n,
                        bool isSegment) {
    if (!mesh) return;
    if (n < 1) return VsTs(mesh, {}, {});
    std::vector<Vec3> vs;
    vs.reserve(size_t(2 * n + 4));
    for (int j = 0; j <= n; ++j) {
        float theta = (staAng - ang / 2 + float(j) * ang / float(n)) * kDeg2Rad;
        float x = r * std::cos(theta), z = r * std::sin(theta);
        vs.emplace_back(x, dy - h / 2, z);
        vs.emplace_back(x, dy + h / 2, z);
    }
    if (!isSegment) {
        vs.emplace_back(0, dy - h / 2, 0);
        vs.emplace_back(0, dy + h / 2, 0);
    }
    const int G = isSegment ? n + 1 : n + 2;
    std::vector<int> ts;
    ts.reserve(size_t(6 * G + 6 * n));
    for (int g = 0; g < G; ++g) {
        int next = (g + 1) % G;
        ts.insert(ts.end(), {2 * g, 2 * g + 1, 2 * next, 2 * next, 2 * g + 1, 2 * next + 1});
    }
    const int c0 = isSegment ? 0 : 2 * n + 2, c1 = c0 + 1;
    for (int k = 0; k < n; ++k) {
        ts.insert(ts.end(), {c0, 2 * k, 2 * k + 2});
        ts.insert(ts.end(), {c1, 2 * k + 3, 2 * k + 1});
    }
    VsTsRn2(mesh, vs, ts);
}

void Msh::RotModel(Mesh* mesh, bool isFill, bool isDisUv, int n, const std::vector<Vec2>& points,
                   const Tf& tf) {
    if (!mesh) return;
    if (n < 1 || points.empty()) return VsTs(mesh, {}, {});
    std::vector<Vec2> profile;
    profile.reserve(points.size() + 2);
    if (isFill) profile.emplace_back(0, points.front().y);
    profile.insert(profile.end(), points.begin(), points.end());
    if (isFill) profile.emplace_back(0, points.back().y);
    const int P = int(profile.size());

    std::vector<float> cosines, sines;
    TurnTable(n, cosines, sines);
    const Quat q = tf.q();
    std::vector<Vec3> ring(size_t(P) * size_t(n));
    for (int p = 0; p < P; ++p)
        for (int i = 0; i < n; ++i) {
            Vec2 pt = profile[size_t(p)];
            Vec3 local(pt.x * cosines[size_t(i)] * tf.s.x, pt.y * tf.s.y, pt.x * sines[size_t(i)] * tf.s.z);
            ring[size_t(p * n + i)] = Tf::Rot(q, local) + tf.t;
        }

    // Texture rows follow the profile's length with isDisUv, its point count without.
    std::vector<float> rowStart(size_t(P), 0.0f), rowLength(size_t(P), 0.0f);
    float total = 0;
    for (int p = 0; p + 1 < P; ++p) {
        rowStart[size_t(p)] = total;
        rowLength[size_t(p)] = (profile[size_t(p + 1)] - profile[size_t(p)]).magnitude();
        total += rowLength[size_t(p)];
    }
    const bool byLength = isDisUv && total > 0;

    const size_t corners = size_t(std::max(0, P - 1)) * size_t(n) * 6;
    std::vector<Vec3> vs;
    std::vector<Vec2> uv;
    std::vector<int> ts;
    vs.reserve(corners);
    uv.reserve(corners);
    ts.reserve(corners);
    for (int row = 0; row + 1 < P; ++row)
        for (int column = 0; column < n; ++column)
            for (int c = 0; c < 6; ++c) {
                int col = (column + UvUArr[c]) % n, r = row + UvVArr[c];
                ts.push_back(int(vs.size()));
                vs.push_back(ring[size_t(col + n * r)]);
                float u = float(column + UvUArr[c]) / float(n);
                float v = byLength
                              ? (rowStart[size_t(row)] + float(UvVArr[c]) * rowLength[size_t(row)]) / total
                              : float(row + UvVArr[c]) / float(P - 1);
                uv.emplace_back(u, v);
            }
    VsTsUvRn(mesh, std::move(vs), std::move(ts), std::move(uv));
}

void Msh::Road(Mesh* mesh, bool isLoop, const std::vector<Vec3>& points, Vec3 /*dPos*/, Vec2 size) {
    if (!mesh || points.size() < 2) return;
    std::vector<Vec3> p = points;
    if (isLoop) p.push_back(points.front());
    const int N = int(p.size());

    std::vector<Vec3> ring;
    ring.reserve(size_t(4 * N));
    const Vec3 e(0, size.y / 2, 0);
    Vec3 s;
    for (int i = 0; i < N; ++i) {
        if (isLoop && (i == 0 || i == N - 1)) {
            Vec3 d1 = p[1] - p[0], d2 = p[size_t(N - 1)] - p[size_t(N - 2)];
            s = Vec3((d1.z + d2.z) / 2, 0, -(d1.x + d2.x) / 2);
        } else {
            Vec3 d = i + 1 < N ? p[size_t(i + 1)] - p[size_t(i)] : p[size_t(i)] - p[size_t(i - 1)];
            s = s + Vec3(d.z, 0, -d.x);
        }
        s = V3::Nor(s);
        Vec3 w = s * (size.x / 2), at = p[size_t(i)];
        ring.insert(ring.end(), {at - w - e, at - w + e, at + w + e, at + w - e});
    }

    std::vector<int> cornersOf;
    cornersOf.reserve(size_t(24 * (N - 1) + 12));
    for (int row = 0; row + 1 < N; ++row)
        for (int column = 0; column < 4; ++column)
            for (int c = 0; c < 6; ++c)
                cornersOf.push_back((column + UvUArr[c]) % 4 + 4 * (row + UvVArr[c]));
    const int L = 4 * N;
    cornersOf.insert(cornersOf.end(), {0, 1, 3, 3, 1, 2, L - 1, L - 2, L - 4, L - 4, L - 2, L - 3});

    std::vector<Vec3> vs;
    std::vector<Vec2> uv;
    std::vector<int> ts;
    vs.reserve(cornersOf.size());
    uv.reserve(cornersOf.size());
    ts.reserve(cornersOf.size());
    for (size_t k = 0; k < cornersOf.size(); ++k) {
        int m = int(k % 24), face = m / 6, c = m % 6;
        ts.push_back(int(k));
        vs.push_back(ring[size_t(cornersOf[k])]);
        uv.emplace_back(float(face + UvUArr[c]) * 0.25f, float(int(k / 24) + UvVArr[c]) / float(N - 1));
    }
    VsTsUvRn(mesh, std::move(vs), std::move(ts), std::move(uv));
}

} // namespace nb
