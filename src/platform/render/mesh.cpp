/*
 * Keeps a mesh's parallel lists in step with its vertices and derives normals, bounds and blended
 * shapes from them. The attribute setters, SetTriangles and AddBlendShapeFrame measure their input
 * against the current vertex count, so vertices must go in first. SetVertices works the other way
 * round: it takes any list and trims whatever no longer fits. Input that is refused leaves the
 * stored lists and the version as they were. AdoptBuffers and TakeBuffers move whole lists in and
 * out for shapes that are rebuilt often.
 */
#include "platform/render/mesh.h"

#include "platform/render/report.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace nb {

// Goes through the corners because the box is stored as centre and half size. A box from -1 to 1
// in x that takes in x = 3 gets corners -1 and 3, so centre 1 and extent 2. A default box counts
// as a point at its centre, which stays inside the result.
void Bounds::Encapsulate(Vec3 p) { *this = MinMax(Vec3::Min(min(), p), Vec3::Max(max(), p)); }

// A NaN coordinate fails its comparisons, so such a point counts as outside.
bool Bounds::Contains(Vec3 p) const {
    Vec3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

// The version goes up rather than back to its start, so a holder comparing versions still sees a
// change.
void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    colors_.clear();
    subMeshes_.clear();
    blendShapes_.clear();
    bounds_ = Bounds();
    Touch();
}

void Mesh::TakeBuffers(std::vector<Vec3>& vertices, std::vector<Vec3>& normals, std::vector<Vec2>& uv,
                       std::vector<int>& triangles) {
    vertices = std::move(vertices_);
    normals = std::move(normals_);
    uv = std::move(uv_);
    // front() on an empty list is undefined, and the caller's old indices must not survive beside
    // the new vertices.
    if (subMeshes_.empty())
        triangles.clear();
    else
        triangles = std::move(subMeshes_.front());
    // Has to follow the moves: it gives the moved-from lists a definite empty state and drops the
    // colours, further sub-meshes and blend shapes that were not handed over.
    Clear();
}

void Mesh::AdoptBuffers(std::vector<Vec3> vertices, std::vector<Vec3> normals, std::vector<Vec2> uv,
                        std::vector<int> triangles) {
    if (Adopt(vertices, normals, uv, triangles)) RecalculateBounds();
}

void Mesh::AdoptBuffers(std::vector<Vec3> vertices, std::vector<Vec3> normals, std::vector<Vec2> uv,
                        std::vector<int> triangles, const Bounds& bounds) {
    // Adopt resets bounds_ through Clear, so the given bounds can only be stored afterwards. After
    // a refusal the old bounds stay with the old vertices.
    if (Adopt(vertices, normals, uv, triangles)) bounds_ = bounds;
}

// Takes references so that the lists are moved from only once they are accepted. With 4 vertices,
// 4 or 0 normals and 6 indices pass, while 3 normals or 7 indices are refused.
bool Mesh::Adopt(std::vector<Vec3>& vertices, std::vector<Vec3>& normals, std::vector<Vec2>& uv,
                 std::vector<int>& triangles) {
    const size_t n = vertices.size();
    if ((!normals.empty() && normals.size() != n) || (!uv.empty() && uv.size() != n) ||
        triangles.size() % 3) {
        ReportRenderProblem("mesh '" + name + "': generated lists do not fit together; ignored");
        return false;
    }
    // Also removes colours and blend shapes, which were sized for the old vertices, and supplies
    // the version bump for the whole adoption.
    Clear();
    vertices_ = std::move(vertices);
    normals_ = std::move(normals);
    uv_ = std::move(uv);
    subMeshes_.clear();
    subMeshes_.push_back(std::move(triangles));
    return true;
}

void Mesh::SetVertices(std::vector<Vec3> vertices) {
    size_t n = vertices.size();
    vertices_ = std::move(vertices);
    // An empty list means the attribute is absent, so it stays empty instead of being filled up.
    if (!normals_.empty()) normals_.resize(n);
    if (!uv_.empty()) uv_.resize(n);
    if (!colors_.empty()) colors_.resize(n, Color::white);
    // IndicesFit reads the new vertices_, so this must come after the move. One bad index empties
    // its whole sub-mesh, but the entry stays so that later sub-meshes keep their numbers.
    for (auto& sub : subMeshes_) {
        if (!IndicesFit(sub)) {
            ReportRenderProblem("mesh '" + name +
                                "': vertices shrank below the triangles' indices; triangles dropped");
            sub.clear();
        }
    }
    // Looking at frames[0] is enough: AddBlendShapeFrame leaves no shape without a frame and holds
    // each frame to the vertex count.
    auto stale = std::remove_if(blendShapes_.begin(), blendShapes_.end(),
                                [n](const BlendShape& s) { return s.frames[0].deltaVertices.size() != n; });
    if (stale != blendShapes_.end()) {
        ReportRenderProblem("mesh '" + name + "': the vertex count changed; blend shapes dropped");
        blendShapes_.erase(stale, blendShapes_.end());
    }
    RecalculateBounds();
    Touch();
}

namespace {
// An empty list passes, which is how a caller removes an attribute.
template <class T>
bool FitsVertexCount(const std::vector<T>& list, int count, const std::string& mesh, const char* what) {
    if (list.empty() || int(list.size()) == count) return true;
    ReportRenderProblem("mesh '" + mesh + "': " + what + " count " + std::to_string(list.size()) +
                        " does not match the vertex count " + std::to_string(count) + "; ignored");
    return false;
}
} // namespace

void Mesh::SetNormals(std::vector<Vec3> normals) {
    if (!FitsVertexCount(normals, vertexCount(), name, "normal")) return;
    normals_ = std::move(normals);
    Touch();
}

void Mesh::SetUVs(std::vector<Vec2> uv) {
    if (!FitsVertexCount(uv, vertexCount(), name, "uv")) return;
    uv_ = std::move(uv);
    Touch();
}

void Mesh::SetColors(std::vector<Color> colors) {
    if (!FitsVertexCount(colors, vertexCount(), name, "colour")) return;
    colors_ = std::move(colors);
    Touch();
}

// Builds a new list on each call and loses the sub-mesh borders; GetTriangles gives one sub-mesh
// without copying.
std::vector<int> Mesh::triangles() const {
    std::vector<int> all;
    for (const auto& sub : subMeshes_)
        all.insert(all.end(), sub.begin(), sub.end());
    return all;
}

// An empty list fits even a mesh without vertices; any index at all fails there.
bool Mesh::IndicesFit(const std::vector<int>& indices) const {
    int n = vertexCount();
    return std::all_of(indices.begin(), indices.end(), [n](int i) { return i >= 0 && i < n; });
}

void Mesh::SetTriangles(std::vector<int> triangles) {
    if (triangles.size() % 3 != 0 || !IndicesFit(triangles)) {
        ReportRenderProblem("mesh '" + name + "': triangle list of " + std::to_string(triangles.size()) +
                            " indices is not whole triangles within the " + std::to_string(vertexCount()) +
                            " vertices; ignored");
        return;
    }
    subMeshes_.clear();
    subMeshes_.push_back(std::move(triangles)); // assign(1, x) would copy the list
    Touch();
}

void Mesh::SetTriangles(std::vector<int> triangles, int submesh) {
    // The number is checked before the data, and one past the end is allowed as an append. With 2
    // sub-meshes, 0 and 1 replace, 2 appends and 3 throws.
    if (submesh < 0 || submesh > subMeshCount())
        throw std::out_of_range("Mesh::SetTriangles: no sub-mesh " + std::to_string(submesh));
    if (triangles.size() % 3 != 0 || !IndicesFit(triangles)) {
        ReportRenderProblem("mesh '" + name + "': sub-mesh " + std::to_string(submesh) +
                            " triangles are not whole triangles within the vertices; ignored");
        return;
    }
    // Done after the checks, so a refused list leaves no empty sub-mesh behind.
    if (submesh == subMeshCount()) subMeshes_.emplace_back();
    subMeshes_[submesh] = std::move(triangles);
    Touch();
}

// The reference points into the mesh, so don't keep it across a call that changes the sub-meshes.
const std::vector<int>& Mesh::GetTriangles(int submesh) const {
    if (submesh < 0 || submesh >= subMeshCount())
        throw std::out_of_range("Mesh::GetTriangles: no sub-mesh " + std::to_string(submesh));
    return subMeshes_[submesh];
}

// Sums are kept per index, not per position: corners that share an index are smoothed, even across
// sub-meshes, while duplicated vertices at one place keep separate normals and so a hard edge.
void Mesh::RecalculateNormals() {
    std::vector<Vec3> sums(vertices_.size());
    for (const auto& sub : subMeshes_) {
        for (size_t t = 0; t + 2 < sub.size(); t += 3) {
            Vec3 a = vertices_[sub[t]], b = vertices_[sub[t + 1]], c = vertices_[sub[t + 2]];
            // For a = (0,0,0), b = (0,1,0), c = (1,0,0) this gives (0,0,-1), whose length 1 is
            // twice the area of 0.5.
            Vec3 face = Vec3::Cross(b - a, c - a); // length = twice the area: larger faces weigh more
            sums[sub[t]] += face;
            sums[sub[t + 1]] += face;
            sums[sub[t + 2]] += face;
        }
    }
    for (auto& n : sums)
        n = n.normalized();
    normals_ = std::move(sums);
    Touch();
}

namespace {
// Bounds of the vertices one by one, the reference order.
Bounds BoundsInOrder(const std::vector<Vec3>& vertices) {
    // Reads the first vertex, so the list must not be empty.
    Vec3 lo = vertices[0], hi = vertices[0];
    for (Vec3 v : vertices) {
        lo = Vec3::Min(lo, v);
        hi = Vec3::Max(hi, v);
    }
    return Bounds::MinMax(lo, hi);
}

// Both comparisons are false for NaN and for either zero, so the negation catches all three.
bool IsZeroOrNan(float f) { return !(f < 0 || f > 0); }
bool IsNan(float f) { return f != f; }
} // namespace

// Does not bump the version itself; SetVertices does that separately.
void Mesh::RecalculateBounds() {
    const size_t n = vertices_.size();
    if (n == 0) {
        bounds_ = Bounds();
        return;
    }
    // The first loads below read eight whole vertices, which a shorter list doesn't have.
    if (n < 8) {
        bounds_ = BoundsInOrder(vertices_);
        return;
    }
    // Eight vertices at a time as 24 independent lanes in six vectors (two sets of three, so
    // that the minimum and maximum chains overlap). Strict comparisons keep the first of equal
    // values, so the visiting order could only show in the sign of a zero bound or in a NaN
    // caught by a lane; those cases take the one-by-one loop, so the result is always that of
    // visiting the vertices in order.
    static_assert(sizeof(Vec3) == 3 * sizeof(float));
    typedef float Lanes __attribute__((vector_size(16)));
    constexpr size_t kBlock = 8, kVectors = kBlock * 3 / 4;
    // Component c of vertex i is f[3 * i + c], which holds only while Vec3 has no padding.
    const float* f = &vertices_[0].x;
    // memcpy allows reading from addresses that are not aligned to 16 bytes.
    auto load = [](const float* at) {
        Lanes lanes;
        std::memcpy(&lanes, at, sizeof lanes);
        return lanes;
    };
    Lanes lo[kVectors], hi[kVectors];
    // Block 0 supplies the starting values, so the loop below begins at block 1.
    for (size_t q = 0; q < kVectors; ++q)
        lo[q] = hi[q] = load(f + 4 * q);
    const size_t blocks = n / kBlock;
    for (size_t b = 1; b < blocks; ++b) {
        const float* at = f + 3 * kBlock * b;
        for (size_t q = 0; q < kVectors; ++q) {
            const Lanes a = load(at + 4 * q);
            // The comparison yields a mask and ?: picks lane by lane. A NaN in a compares false
            // and is passed over, as long as the lane did not start with one.
            lo[q] = a < lo[q] ? a : lo[q];
            hi[q] = hi[q] < a ? a : hi[q];
        }
    }
    float los[3 * kBlock], his[3 * kBlock];
    std::memcpy(los, lo, sizeof los);
    std::memcpy(his, hi, sizeof his);
    Vec3 low = vertices_[0], high = vertices_[0];
    // A block is 24 floats, a multiple of 3, so lane k holds component k % 3 in every block: lane
    // 7 is the y of a block's vertex 2.
    for (size_t k = 0; k < 3 * kBlock; ++k) {
        // A lane that started as NaN never lets go of it, which would hide the other values in
        // that lane.
        if (IsNan(los[k]) || IsNan(his[k])) {
            bounds_ = BoundsInOrder(vertices_);
            return;
        }
        low[int(k % 3)] = std::min(low[int(k % 3)], los[k]);
        high[int(k % 3)] = std::max(high[int(k % 3)], his[k]);
    }
    // Takes the vertices that don't fill a block: with n = 20, two blocks cover 0 to 15 and this
    // loop takes 16 to 19.
    for (size_t i = blocks * kBlock; i < n; ++i) {
        low = Vec3::Min(low, vertices_[i]);
        high = Vec3::Max(high, vertices_[i]);
    }
    // +0 and -0 compare equal, so which one remains depends on the visiting order. A flat mesh at
    // y = 0 therefore goes through both passes.
    for (int c = 0; c < 3; ++c)
        if (IsZeroOrNan(low[c]) || IsZeroOrNan(high[c])) {
            bounds_ = BoundsInOrder(vertices_);
            return;
        }
    bounds_ = Bounds::MinMax(low, high);
}

void Mesh::AddBlendShapeFrame(const std::string& shapeName, float frameWeight,
                              std::vector<Vec3> deltaVertices, std::vector<Vec3> deltaNormals) {
    if (int(deltaVertices.size()) != vertexCount() ||
        (!deltaNormals.empty() && deltaNormals.size() != deltaVertices.size())) {
        ReportRenderProblem("mesh '" + name + "': blend shape '" + shapeName +
                            "' frame needs one delta per vertex; ignored");
        return;
    }
    // The shape may be created before the weight is checked, so the refusal below has to undo
    // that.
    int index = GetBlendShapeIndex(shapeName);
    if (index < 0) {
        blendShapes_.push_back({shapeName, {}});
        index = blendShapeCount() - 1;
    }
    // Taken after the push_back, which may move the shapes in memory.
    auto& frames = blendShapes_[index].frames;
    // Frames of 50 then 100 are accepted, 100 then 50 or a first frame of 0 are not.
    // ApplyBlendShapes divides by the gap between neighbouring weights, so the gap must not be
    // zero.
    if (frameWeight <= (frames.empty() ? 0.0f : frames.back().weight)) {
        ReportRenderProblem("mesh '" + name + "': blend shape '" + shapeName +
                            "' frame weights must be positive and increase; ignored");
        // Only a shape pushed just now can be without frames, so it is the last one. SetVertices
        // and ApplyBlendShapes read frames[0] unchecked and rely on this removal.
        if (frames.empty()) blendShapes_.pop_back();
        return;
    }
    frames.push_back({frameWeight, std::move(deltaVertices), std::move(deltaNormals)});
    Touch();
}

int Mesh::GetBlendShapeIndex(const std::string& shapeName) const {
    for (int i = 0; i < blendShapeCount(); ++i)
        if (blendShapes_[i].name == shapeName) return i;
    return -1;
}

// at() also throws for a negative number, which turns into a huge unsigned index.
const std::string& Mesh::GetBlendShapeName(int shape) const { return blendShapes_.at(shape).name; }
int Mesh::GetBlendShapeFrameCount(int shape) const { return int(blendShapes_.at(shape).frames.size()); }
float Mesh::GetBlendShapeFrameWeight(int shape, int frame) const {
    return blendShapes_.at(shape).frames.at(frame).weight;
}

void Mesh::ClearBlendShapes() {
    blendShapes_.clear();
    Touch();
}

// Starts from the stored lists and adds each shape's offset on top, so shapes combine by summing
// and the mesh itself is unchanged.
void Mesh::ApplyBlendShapes(const std::vector<float>& weights, std::vector<Vec3>& positions,
                            std::vector<Vec3>& normals) const {
    positions = vertices_;
    normals = normals_;
    bool moved = false;
    for (size_t s = 0; s < blendShapes_.size() && s < weights.size(); ++s) {
        float w = weights[s];
        if (w == 0) continue;
        const auto& frames = blendShapes_[s].frames;
        // Pick the two frames around w (the zero shape below the first) and their blend factor.
        const BlendFrame* lo = nullptr;
        const BlendFrame* hi = &frames[0];
        // With frames at 50 and 100, w = 25 stays on the first frame with t = 0.5, w = 75 lies
        // between both with t = 0.5, and w = 120 keeps the last pair with t = 1.4.
        for (size_t f = 1; f < frames.size() && w > hi->weight; ++f) {
            lo = hi;
            hi = &frames[f];
        }
        float loWeight = lo ? lo->weight : 0.0f;
        float t = (w - loWeight) / (hi->weight - loWeight);
        for (size_t v = 0; v < positions.size(); ++v) {
            Vec3 loDelta = lo ? lo->deltaVertices[v] : Vec3::zero;
            positions[v] += loDelta + (hi->deltaVertices[v] - loDelta) * t;
        }
        // Normals move only if the mesh has some and the upper frame has deltas for them; a lower
        // frame without any counts as zero.
        if (!normals.empty() && !hi->deltaNormals.empty()) {
            for (size_t v = 0; v < normals.size(); ++v) {
                Vec3 loDelta = lo && !lo->deltaNormals.empty() ? lo->deltaNormals[v] : Vec3::zero;
                normals[v] += loDelta + (hi->deltaNormals[v] - loDelta) * t;
            }
            moved = true;
        }
    }
    // Added deltas change the length of the normals. If none were added, the stored normals go out
    // untouched.
    if (moved)
        for (auto& n : normals)
            n = n.normalized();
}

} // namespace nb
