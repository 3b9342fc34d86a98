/*
 * Keeps the layer names and one 32-bit collision row per layer in two function-local statics,
 * built on first use so that start-up code elsewhere can call in at any time. Setters check their
 * layer before touching a table. Matrix changes end by raising a version number, which a reader
 * compares with the one it last saw.
 */
#include "platform/physics/layers.h"

#include <array>
#include <stdexcept>

namespace nb {

namespace {

std::array<std::string, kLayerCount>& Names() {
    static std::array<std::string, kLayerCount> names = [] {
        std::array<std::string, kLayerCount> n;
        n[0] = "Default";
        n[kIgnoreRaycastLayer] = "Ignore Raycast";
        return n;
    }();
    return names;
}

struct Matrix {
    // Bit b of rows[a] is set while layers a and b collide. Ignore(8, 9) clears bit 9 of row 8 and
    // bit 8 of row 9, so either row alone answers for the pair.
    std::array<uint32_t, kLayerCount> rows;
    uint64_t version = 0;
    Matrix() { rows.fill(~0u); }
};

Matrix& TheMatrix() {
    static Matrix matrix;
    return matrix;
}

// Guards the shifts as well as the indexing: shifting a 32-bit value by 32 or more is undefined.
void CheckLayer(int layer) {
    if (layer < 0 || layer >= kLayerCount)
        throw std::out_of_range("layer " + std::to_string(layer) + " is outside 0..31");
}

} // namespace

int LayerMask::NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < kLayerCount; ++i)
        if (names[i] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return Names()[layer];
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t bits = 0;
    for (std::string_view name : names) {
        int layer = NameToLayer(name);
        if (layer >= 0) bits |= 1u << layer;
    }
    return LayerMask(int(bits));
}

void LayerMask::SetLayerName(int layer, std::string name) {
    CheckLayer(layer);
    Names()[layer] = std::move(name);
}

void LayerCollision::Ignore(int layerA, int layerB, bool ignore) {
    CheckLayer(layerA);
    CheckLayer(layerB);
    Matrix& m = TheMatrix();
    if (ignore) {
        m.rows[layerA] &= ~(1u << layerB);
        m.rows[layerB] &= ~(1u << layerA);
    } else {
        m.rows[layerA] |= 1u << layerB;
        m.rows[layerB] |= 1u << layerA;
    }
    ++m.version;
}

bool LayerCollision::IsIgnored(int layerA, int layerB) {
    CheckLayer(layerA);
    CheckLayer(layerB);
    return (TheMatrix().rows[layerA] >> layerB & 1u) == 0;
}

uint32_t LayerCollision::CollidesWith(int layer) {
    CheckLayer(layer);
    return TheMatrix().rows[layer];
}

void LayerCollision::Reset() {
    Matrix& m = TheMatrix();
    m.rows.fill(~0u);
    // Counts on instead of returning to zero, so a reader's older number still differs.
    ++m.version;
}

uint64_t LayerCollision::Version() { return TheMatrix().version; }

} // namespace nb
