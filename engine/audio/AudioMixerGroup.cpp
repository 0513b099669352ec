/*
 * Holds a group's level in decibels beside the linear gain derived from it; setFloat updates both
 * together, so gain() needs no calculation.
 */
#include "engine/audio/AudioMixerGroup.h"

#include "engine/audio/Decibels.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool AudioMixerGroup::setFloat(std::string_view parameter, float decibels) {
    // std::clamp would let a NaN through, so it is refused first.
    if (parameter != kVolume || std::isnan(decibels)) {
        return false;
    }
    // For example, 30 is stored as 20, a gain of 10.
    volumeDecibels_ = std::clamp(decibels, kMixerFloorDecibels, kMixerCeilingDecibels);
    gain_ = factorFromDecibels(volumeDecibels_);
    return true;
}

bool AudioMixerGroup::getFloat(std::string_view parameter, float& decibels) const {
    if (parameter != kVolume) {
        return false;
    }
    decibels = volumeDecibels_;
    return true;
}

} // namespace engine
