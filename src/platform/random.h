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

    // A run of draws in a tight loop: the same draws as NextU32 and Below, from a copy of the
    // shared state that is handed back when the run ends (the shared forms store and reload the
    // state around every single draw). Nothing else may draw while a run is open.
    class Run {
      public:
        Run() : state_(Shared()) {}
        ~Run() { Shared() = state_; }
        Run(const Run&) = delete;
        Run& operator=(const Run&) = delete;
        uint32_t NextU32() { return Next(state_); }
        uint32_t Below(uint64_t n) { return Random::Below(state_, n); }

      private:
        State state_;
    };

    static Quat rotation();         // cheap: a normalised random four-vector (not uniform)
    static Quat rotationUniform();  // uniform over all rotations
    static Vec3 onUnitSphere();     // uniform on the surface, length 1
    static Vec3 insideUnitSphere(); // uniform in the ball, length <= 1
    static Vec2 insideUnitCircle(); // uniform in the disc, length <= 1

  private:
    static State& Shared();
    static State SeedFromSystem();
    static uint32_t Next(State& s);
    static uint32_t Below(State& s, uint64_t n);
};

// The integer draws are inline: searches draw in their innermost loops.

inline Random::State& Random::Shared() {
    // Seeded on first use rather than at static-initialisation time, so that other static
    // initialisers may already draw.
    static State state = SeedFromSystem();
    return state;
}

inline uint32_t Random::NextU32() { return Next(Shared()); }

inline uint32_t Random::Next(State& s) {
    auto rotl = [](uint32_t x, int k) { return (x << k) | (x >> (32 - k)); };
    uint32_t result = rotl(s[1] * 5, 7) * 9;
    uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 11);
    return result;
}

inline uint32_t Random::Below(uint64_t n) { return Below(Shared(), n); }

inline uint32_t Random::Below(State& s, uint64_t n) {
    if (n == 0) return 0;
    if (n >= (uint64_t(1) << 32)) return Next(s);
    // Multiply-and-shift with rejection of the few low products that would bias the result.
    uint32_t n32 = uint32_t(n);
    uint64_t m = uint64_t(Next(s)) * n32;
    if (uint32_t(m) < n32) {
        uint32_t threshold = uint32_t(-n32) % n32;
        while (uint32_t(m) < threshold)
            m = uint64_t(Next(s)) * n32;
    }
    return uint32_t(m >> 32);
}

inline int Random::Range(int min, int max) {
    if (max > min) return int(int64_t(min) + Below(uint64_t(int64_t(max) - min)));
    if (max == min) return min;
    return int(int64_t(min) - Below(uint64_t(int64_t(min) - max)));
}

} // namespace nb
