#pragma once

#include "engine/audio/AudioMixerGroup.h"

#include <array>
#include <string_view>

namespace engine {

// The game's mixer: two groups, "Music" and "Effects". A source names its group in its
// outputGroup field; a source with no group plays at its own volume only.
class AudioMixer {
public:
    static constexpr std::string_view kMusic = "Music";
    static constexpr std::string_view kEffects = "Effects";

    AudioMixer();

    AudioMixerGroup& music() { return groups_[0]; }
    AudioMixerGroup& effects() { return groups_[1]; }
    // The group of that name, or nullptr.
    AudioMixerGroup* group(std::string_view name);
    const AudioMixerGroup* group(std::string_view name) const;
    // The gain of the group a source names; 1 for no group (an empty name).
    float gainOf(std::string_view groupName) const;

    static bool isGroupName(std::string_view name) { return name == kMusic || name == kEffects; }

private:
    std::array<AudioMixerGroup, 2> groups_;
};

} // namespace engine
