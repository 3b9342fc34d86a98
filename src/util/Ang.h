// Ang: arithmetic on angles in degrees that wraps at 360. Where a turning direction matters,
// cw true means the increasing direction and cw false the decreasing one. The shortest signed
// turn from x to y, Dis(x, y), lies in ]-180, 180].
//
// Depends on: platform/values.h (Vec3), util/M.h.
#pragma once

#include "platform/values.h"

namespace nb {

class Ang {
  public:
    static float Dis(float a, float b);            // shortest signed turn a -> b, ]-180, 180]
    static float Rep(float f, float a, bool cw);   // f in [a, a + 360[ (cw) or ]a - 360, a]
    static bool IsNear(float a, float b, bool cw); // b less than half a turn from a going that way
    static bool IsBet(float f, float a, float b);  // f on the shorter arc between a and b, ends included
    // The same measured from a the cw way; an arc of half a turn or more counts as its complement.
    static bool IsBet(float f, float a, float b, bool cw);
    // f limited to the shorter arc between a and b, running from lo to hi the increasing way;
    // outside it, always hi (the far end going the increasing way), whichever end is nearer.
    // The result is expressed from the arc's lower end: [lo, lo + 360[.
    static float Clamp(float f, float a, float b);
    static float Lerp(float a, float b, float t); // the shortest way round; t in [0, 1]
    static float Lerp(float a, float b, float t, bool cw);
    static float Move(float a, float b, float d); // a step of at most d the shortest way
    static float Move(float a, float b, float d, bool cw);
    // isHeading false: ang in [0, 360[. true: the mathematical angle (counter-clockwise from +x)
    // as a heading clockwise from forward, 90 - ang in [0, 360[.
    static float HeadingOrReal(float ang, bool isHeading);
    static float LookDown(Vec3 a, Vec3 b, bool isHeading);    // direction a -> b in the x-z plane
    static float LookForward(Vec3 a, Vec3 b, bool isHeading); // direction a -> b in the x-y plane
    static Vec3 V3(float r, float ang);                       // (r cos ang, 0, r sin ang)
};

} // namespace nb
