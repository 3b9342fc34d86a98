#include "util/Lyr.h"

#include "platform/physics/layers.h"

#include <bit>
#include <cstdint>

namespace nb {

int Lyr::LayerLm(int layer) { return int(1u << (unsigned(layer) & 31u)); }

int Lyr::LmLayer(int layerMask) {
    uint32_t bits = uint32_t(layerMask);
    return bits == 0 ? -1 : std::countr_zero(bits);
}

std::string Lyr::LmName(int layerMask) { return LayerName(LmLayer(layerMask)); }

std::string Lyr::LayerName(int layer) { return LayerMask::LayerToName(layer); }

int Lyr::NameLayer(std::string_view name) { return LayerMask::NameToLayer(name); }

int Lyr::NameLm(std::string_view name) {
    int layer = NameLayer(name);
    // LayerLm(-1) would be layer 31's mask: an unknown name must select no layer at all.
    return layer < 0 ? 0 : LayerLm(layer);
}

} // namespace nb
