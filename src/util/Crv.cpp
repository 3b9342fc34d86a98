/*
 * Evaluates Bezier and Catmull-Rom curves and turns them into lists of points. The spline over a
 * list joins one segment per pair of neighbouring points through AppendSegment, then may pass the
 * result to PntsSameDisBetPnts for even spacing.
 */
#include "util/Crv.h"

#include "util/M.h"
#include "util/V3.h"

namespace nb {
namespace {

void AppendSegment(std::vector<Vec3>& out, Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, int smt, bool isStaIn,
                   bool isEndIn) {
    // The flags let neighbouring segments share a joint without storing it twice. With smt 4 the
    // inner points lie at t 0.25, 0.5 and 0.75.
    if (isStaIn) out.push_back(p1);
    for (int i = 1; i < smt; ++i)
        out.push_back(Crv::GetCatmullRomPosition(p0, p1, p2, p3, float(i) / float(smt)));
    if (isEndIn) out.push_back(p2);
}

} // namespace

Vec3 Crv::QuadraticCurve(Vec3 a, Vec3 b, Vec3 c, float t) {
    return V3::Lerp(V3::Lerp(a, b, t), V3::Lerp(b, c, t), t);
}

Vec3 Crv::CubicCurve(Vec3 a, Vec3 b, Vec3 c, Vec3 d, float t) {
    return V3::Lerp(QuadraticCurve(a, b, c, t), QuadraticCurve(b, c, d, t), t);
}

Vec3 Crv::GetCatmullRomPosition(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    float t2 = t * t, t3 = t2 * t;
    // At t 0 this is p1 and at t 1 it is p2; p0 and p3 only bend the path between them.
    return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

std::vector<Vec3> Crv::CatmullRomSpline(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, int smt, bool isStaIn,
                                        bool isEndIn) {
    std::vector<Vec3> out;
    AppendSegment(out, p0, p1, p2, p3, smt, isStaIn, isEndIn);
    return out;
}

std::vector<Vec3> Crv::CatmullRomSpline(const std::vector<Vec3>& pnts, int smt, float spc, bool isLoop) {
    std::vector<Vec3> out;
    int count = int(pnts.size());
    // An open curve uses its first and last points just for shape, so 5 points give 2 segments and
    // fewer than 4 give none.
    int segments = isLoop ? count : count - 3;
    if (segments > 0 && smt > 0) out.reserve(size_t(segments) * size_t(smt) + 1);
    if (isLoop) {
        auto at = [&](int i) { return pnts[size_t(M::RepIdx(i, count))]; };
        // Starting at -1 makes the first segment run from point 0 to point 1; the last returns to
        // point 0, which closes the loop.
        for (int k = -1; k <= count - 2; ++k)
            AppendSegment(out, at(k), at(k + 1), at(k + 2), at(k + 3), smt, false, true);
    } else {
        for (int k = 0; k <= count - 4; ++k) {
            AppendSegment(out, pnts[size_t(k)], pnts[size_t(k + 1)], pnts[size_t(k + 2)], pnts[size_t(k + 3)],
                          smt, k == 0, true);
        }
    }
    return spc > 0.01f ? PntsSameDisBetPnts(out, spc) : out;
}

float Crv::PntsDis(const std::vector<Vec3>& pnts) {
    float length = 0;
    for (size_t i = 1; i < pnts.size(); ++i)
        length += V3::Dis(pnts[i - 1], pnts[i]);
    return length;
}

std::vector<Vec3> Crv::PntsSameDisBetPnts(const std::vector<Vec3>& pnts, float dis) {
    // Stepping by nothing (or backwards) would never reach the next point.
    if (!(dis > 0)) return pnts;
    std::vector<Vec3> out;
    if (pnts.empty()) return out;
    Vec3 cursor = pnts[0];
    out.push_back(cursor);
    for (size_t i = 1; i < pnts.size(); ++i) {
        Vec3 p = pnts[i];
        // Distance is measured straight from the cursor, so points closer than dis are passed
        // over. Points at 0, 3 and 10 on a line with dis 4 give 0, 4, 8 and 10, the last gap being
        // shorter.
        while (V3::Dis(cursor, p) > dis) {
            Vec3 next = V3::Move(cursor, p, dis);
            // Far from the origin a tiny step can round to no move at all; stop instead of spinning.
            if (next.x == cursor.x && next.y == cursor.y && next.z == cursor.z) break;
            cursor = next;
            out.push_back(cursor);
        }
    }
    out.push_back(pnts.back());
    return out;
}

} // namespace nb
