/*
 * Finds a group by exact, case-sensitive name. A name that matches neither group gives nullptr,
 * which gainOf turns into a gain of 1, leaving the level unscaled.
 */
#include "engine/audio/AudioMixer.h"

namespace engine {

// The order matters: music() returns index 0 and effects() index 1.
AudioMixer::AudioMixer()
    : groups_{AudioMixerGroup(std::string(kMusic)), AudioMixerGroup(std::string(kEffects))} {}

AudioMixerGroup* AudioMixer::group(std::string_view name) {
    for (AudioMixerGroup& g : groups_) {
        if (g.name() == name) {
            return &g;
        }
    }
    return nullptr;
}

const AudioMixerGroup* AudioMixer::group(std::string_view name) const {
    return const_cast<AudioMixer*>(this)->group(name);
}

float AudioMixer::gainOf(std::string_view groupName) const {
    const AudioMixerGroup* g = group(groupName);
    return g ? g->gain() : 1.0f;
}

} // namespace engine
