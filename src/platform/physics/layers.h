// Layers: the 32 layers every scene object sits on, their names, masks over them, and which
// pairs of layers collide.
//
//  - Layer 0 is named "Default" and layer 2 "Ignore Raycast" (left out of the default ray-cast
//    mask, for objects that rays aimed at the scene must pass through); the others are unnamed
//    until content names them (`LayerMask::SetLayerName`). Names are what scene code looks
//    layers up by.
//  - A `LayerMask` is a 32-bit set, bit n standing for layer n; it converts from and to int so
//    masks read as plain numbers where callers want them.
//  - The collision matrix starts with every pair colliding. Changing it bumps `Version()` so
//    the physics world knows to refresh the pairs it has cached.
//
// Depends on: the standard library only.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace nb {

constexpr int kLayerCount = 32;
constexpr int kIgnoreRaycastLayer = 2;

struct LayerMask {
    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int bits) : value(bits) {}
    constexpr operator int() const { return value; }
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < kLayerCount && (uint32_t(value) >> layer & 1u) != 0;
    }

    static int NameToLayer(std::string_view name); // -1 for an unknown or empty name
    static std::string LayerToName(int layer);     // empty for an unnamed or out-of-range layer
    // The mask of the named layers; unknown names add nothing.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
    template <class... Names> static LayerMask GetMask(Names... names) {
        return GetMask({std::string_view(names)...});
    }
    // Throws std::out_of_range for a layer outside 0..31. An empty name unnames the layer.
    static void SetLayerName(int layer, std::string name);
};

// Which layers collide with which; symmetric.
class LayerCollision {
  public:
    // Throw std::out_of_range for a layer outside 0..31.
    static void Ignore(int layerA, int layerB, bool ignore = true);
    static bool IsIgnored(int layerA, int layerB);
    // The layers that `layer` collides with.
    static uint32_t CollidesWith(int layer);
    // Every layer collides with every layer again (tests start from this).
    static void Reset();
    // Bumped by every change, so cached pairs can be dropped.
    static uint64_t Version();
};

} // namespace nb
