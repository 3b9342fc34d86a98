/*
 * Expands a 64-bit seed into the shared generator state and shapes raw 32-bit draws into floats,
 * rotations and points. The shaping functions all draw through value(), so the number and order of
 * their calls decide what a seed yields. Reseeding swaps the state whole.
 */
#include "platform/random.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>

namespace nb {
namespace {

uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

Random::State StateFromSeed(uint64_t seed) {
    // Each call advances seed in place, so a and b differ.
    uint64_t a = SplitMix64(seed), b = SplitMix64(seed);
    Random::State s{uint32_t(a), uint32_t(a >> 32), uint32_t(b), uint32_t(b >> 32)};
    if (s == Random::State{}) s[0] = 1; // xoshiro never leaves the all-zero state
    return s;
}

} // namespace

Random::State Random::SeedFromSystem() {
    std::random_device device;
    uint64_t seed = (uint64_t(device()) << 32) ^ device();
    seed ^= uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    return StateFromSeed(seed);
}

void Random::InitState(uint64_t seed) { Shared() = StateFromSeed(seed); }
Random::State Random::GetState() { return Shared(); }
void Random::SetState(const State& state) { Shared() = state == State{} ? StateFromSeed(0) : state; }

float Random::value() {
    // 24 random bits over 2^24 - 1: exact 0 and exact 1 are both reachable.
    return float(NextU32() >> 8) / 16777215.0f;
}

float Random::Range(float min, float max) {
    float t = value();
    float r = min + (max - min) * t;
    // Rounding in the lerp may step one ulp past an end; the range is closed, so clamp.
    return std::clamp(r, std::min(min, max), std::max(min, max));
}

Quat Random::rotation() {
    for (;;) {
        Quat q{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        // A near-zero vector cannot be normalised reliably, so all four components are drawn
        // again.
        if (Quat::Dot(q, q) > 1e-6f) return Quat::Normalize(q);
    }
}

Quat Random::rotationUniform() {
    float u1 = value(), a = value() * 2 * kPi, b = value() * 2 * kPi;
    // The squares of s1 and s2 add up to 1, which gives the quaternion unit length.
    float s1 = std::sqrt(1 - u1), s2 = std::sqrt(u1);
    return {s1 * std::sin(a), s1 * std::cos(a), s2 * std::sin(b), s2 * std::cos(b)};
}

Vec3 Random::onUnitSphere() {
    // Equal slices of height cover equal areas of a sphere, hence the uniform z.
    float z = Range(-1.0f, 1.0f), phi = value() * 2 * kPi;
    float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return {r * std::cos(phi), r * std::sin(phi), z};
}

Vec3 Random::insideUnitSphere() {
    Vec3 dir = onUnitSphere();
    // Volume grows with the cube of the radius: a draw of 0.125 becomes radius 0.5.
    return dir * std::cbrt(value());
}

Vec2 Random::insideUnitCircle() {
    // Area grows with the square of the radius: a draw of 0.25 becomes 0.5.
    float phi = value() * 2 * kPi, r = std::sqrt(value());
    return {r * std::cos(phi), r * std::sin(phi)};
}

} // namespace nb
