// Crv: point lists along curves: quadratic and cubic Bezier points, uniform Catmull-Rom
// splines through a list of points (open or closed), polyline length and resampling at an
// even spacing.
//
// Depends on: util/V3.h (Lerp, Move, Dis), util/M.h (RepIdx), platform/values.h.
#pragma once

#include <vector>

#include "platform/values.h"

namespace nb {

class Crv {
  public:
    static Vec3 QuadraticCurve(Vec3 a, Vec3 b, Vec3 c, float t);     // t clamped to [0, 1]
    static Vec3 CubicCurve(Vec3 a, Vec3 b, Vec3 c, Vec3 d, float t); // t clamped to [0, 1]
    // Between p1 (t = 0) and p2 (t = 1), steered by p0 and p3.
    static Vec3 GetCatmullRomPosition(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t);

    // One segment: p1 when isStaIn, the smt - 1 points at t = i / smt, p2 when isEndIn.
    static std::vector<Vec3> CatmullRomSpline(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, int smt, bool isStaIn,
                                              bool isEndIn);
    // Through pnts: open, from pnts[1] to pnts[count - 2] (empty for fewer than four points), or
    // closed, from pnts[0] round to pnts[0]; smt points per segment. Resampled at spacing spc
    // when spc > 0.01.
    static std::vector<Vec3> CatmullRomSpline(const std::vector<Vec3>& pnts, int smt, float spc, bool isLoop);

    static float PntsDis(const std::vector<Vec3>& pnts); // polyline length; 0 for fewer than two points
    // The polyline walked in steps of dis (corners cut by up to dis), ending on its last point.
    // A spacing that is not positive leaves the points as they are.
    static std::vector<Vec3> PntsSameDisBetPnts(const std::vector<Vec3>& pnts, float dis);
};

} // namespace nb
