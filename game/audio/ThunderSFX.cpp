/*
 * Copies the lightning's particle count each frame and raises a marker to 1 when the count exceeds
 * it.
 */
#include "game/audio/ThunderSFX.h"

#include "engine/audio/AudioSource.h"
#include "engine/graphics/ParticleSystem.h"

namespace game {

void ThunderSFX::update() {
    const engine::ParticleSystem* lightning = particleSys.get();
    if (!lightning) {
        return;
    }
    _paticleCount = lightning->particleCount();
    const engine::AudioSource* source = aS.get();
    // A missing source counts as not playing.
    if (_numberOfParticles < _paticleCount && !(source && source->isPlaying())) {
        _numberOfParticles = 1;
    }
}

} // namespace game
