// Lyr: conversions between rendering-layer indices (0..31), layer masks and layer names,
// through the platform's layer table (physics/layers.h).
//
//   LayerLm(5) = 32          1 << (layer mod 32), as a 32-bit mask
//   LmLayer(32) = 5          the layer of a one-bit mask; the lowest set layer when several
//                            bits are set; -1 for an empty mask
//   LmName(mask)             LayerName(LmLayer(mask)); "" for an empty mask
//   LayerName(layer)         "" for an unnamed or out-of-range layer
//   NameLayer(name)          -1 when no layer has the name
//   NameLm(name)             LayerLm(NameLayer(name)); 0 (no layer) for an unknown name
//
// Depends on: platform/physics/layers.h.
#pragma once

#include <string>
#include <string_view>

namespace nb {

class Lyr {
  public:
    static int LayerLm(int layer);
    static int LmLayer(int layerMask);
    static std::string LmName(int layerMask);
    static std::string LayerName(int layer);
    static int NameLayer(std::string_view name);
    static int NameLm(std::string_view name);
};

} // namespace nb
