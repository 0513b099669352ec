/*
 * Three animation events share one helper that plays a random clip, differing only in clip list
 * and volume; without a source or clips they stay silent.
 */
#include "game/player/Footsteps.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"

namespace game {

void Footsteps::playOne(const std::vector<engine::AudioClip>& clips, float volume) {
    engine::Node* holder = soundsGO.get();
    engine::AudioSource* source = holder ? holder->getComponent<engine::AudioSource>() : nullptr;
    if (!source || clips.empty()) {
        return;
    }
    // The pick indexes the list directly, so the upper bound has to be exclusive.
    const int pick = random().range(0, static_cast<int>(clips.size()));
    source->playOneShot(clips[static_cast<std::size_t>(pick)], volume);
}

void Footsteps::Footstep() {
    playOne(footSounds, audioVolumeWalk);
}

void Footsteps::Horseshoe() {
    playOne(horseSounds, audioVolumeHorse);
}

// Takes its loudness from audioVolumeRun.
void Footsteps::Water() {
    playOne(waterSounds, audioVolumeRun);
}

} // namespace game
