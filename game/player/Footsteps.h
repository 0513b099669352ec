#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Schema.h"

#include <vector>

namespace game {

// Step sounds of the body, called by its animations' events: each call plays one clip of its
// list, picked at random, once on the audio source of `soundsGO`.
class Footsteps final : public engine::Component {
public:
    engine::Ref<engine::Node> soundsGO;
    std::vector<engine::AudioClip> footSounds;
    std::vector<engine::AudioClip> horseSounds;
    std::vector<engine::AudioClip> waterSounds;
    float audioVolumeWalk = 0.3f;
    float audioVolumeHorse = 1;
    float audioVolumeRun = 0.4f;

    void Footstep();
    void Horseshoe();
    void Water();

    static void describe(engine::Schema<Footsteps>& s) {
        s.field<&Footsteps::soundsGO>()
            .field<&Footsteps::footSounds>()
            .field<&Footsteps::horseSounds>()
            .field<&Footsteps::waterSounds>()
            .field<&Footsteps::audioVolumeWalk>()
            .field<&Footsteps::audioVolumeHorse>()
            .field<&Footsteps::audioVolumeRun>()
            .op("Footstep", &Footsteps::Footstep)
            .op("Horseshoe", &Footsteps::Horseshoe)
            .op("Water", &Footsteps::Water);
    }

private:
    void playOne(const std::vector<engine::AudioClip>& clips, float volume);
};

} // namespace game
