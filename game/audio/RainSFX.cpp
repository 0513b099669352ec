#include "game/audio/RainSFX.h"

#include "engine/audio/AudioSource.h"
#include "engine/graphics/ParticleSystem.h"

namespace game {

namespace {

// The rain systems of the levels step their emission between a few rates; the loop starts
// only above a drizzle, and each step's own rate (150, 220) is left out of the bands.
bool heavyRain(float rate) {
    return (rate > 49 && rate < 149.99f) || (rate > 150 && rate < 219.99f) || rate > 220;
}

} // namespace

void RainSFX::update() {
    engine::ParticleSystem* rain = particleSys.get();
    engine::AudioSource* loop = audioSource.get();
    if (!rain || !loop) {
        return;
    }
    const float rate = rain->emissionRate;
    if (heavyRain(rate)) {
        if (!loop->isPlaying()) {
            loop->play();
        }
    } else if (rate < 1) {
        loop->stop();
        loop->clip = {};
    }
}

} // namespace game
