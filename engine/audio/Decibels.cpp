/*
 * Converts between linear volume factors and decibels, where each factor of ten is 20 dB.
 */
#include "engine/audio/Decibels.h"

#include <cmath>
#include <limits>

namespace engine {

float decibelsFromFactor(float factor) {
    // Written as a negation so that NaN also lands here.
    if (!(factor > 0.0f)) {
        return -std::numeric_limits<float>::infinity();
    }
    return 20.0f * std::log10(factor);
}

float factorFromDecibels(float decibels) {
    if (!(decibels > kMixerFloorDecibels)) {
        return 0.0f;
    }
    return std::pow(10.0f, decibels / 20.0f);
}

} // namespace engine
