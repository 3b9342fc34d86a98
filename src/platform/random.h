// The one shared pseudo-random generator every random draw of the game goes through.
//
// A xoshiro128** generator with a single process-wide state. It is seeded from the system at
// start; tests reseed it with InitState(seed) (or save and restore it with GetState/SetState)
// so that a run is repeatable. The algorithm is our own code, not a standard-library
// distribution, so a seed gives the same draws with every compiler and library version.
//
// Bounds (callers rely on them):
//  - value is uniform in [0, 1], both ends possible;
//  - the int Range is half-open, the float Range is closed.
//
// Depends on: platform/values.h. Not thread-safe: the game draws on its main thread only.
#pragma once

#include <array>
#include <cstdint>

#include "platform/values.h"

namespace nb {

class Random {
  public:
    using State = std::array<uint32_t, 4>;

    static void InitState(uint64_t seed); // repeatable draws from here on
    static State GetState();
    static void SetState(const State& state); // an all-zero state is replaced by a seeded one

    static uint32_t NextU32();                // [0, 2^32[
    static uint32_t Below(uint64_t n);        // [0, n[ without bias, n in 1 .. 2^32; 0 when n is 0
    static float value();                     // [0, 1], both ends
    static int Range(int min, int max);       // [min, max[; min when equal; (max, min] when max < min
    static float Range(float min, float max); // [min, max], both ends, either order

    static Quat rotation();         // cheap: a normalised random four-vector (not uniform)
    static Quat rotationUniform();  // uniform over all rotations
    static Vec3 onUnitSphere();     // uniform on the surface, length 1
    static Vec3 insideUnitSphere(); // uniform in the ball, length <= 1
    static Vec2 insideUnitCircle(); // uniform in the disc, length <= 1
};

} // namespace nb
