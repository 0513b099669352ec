#pragma once

#include <cstdint>

namespace engine {

// A set of the 32 node layers, one bit each, for casts and overlap queries.
using LayerMask = std::uint32_t;

inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

inline constexpr LayerMask layerBit(int layer) {
    return layer >= 0 && layer < 32 ? LayerMask{1} << layer : LayerMask{0};
}

// Every layer but one: "every physics layer except layer 10".
inline constexpr LayerMask allLayersExcept(int layer) {
    return kAllLayers & ~layerBit(layer);
}

inline constexpr bool containsLayer(LayerMask mask, int layer) {
    return (mask & layerBit(layer)) != 0;
}

} // namespace engine
