/*
 * Plays the purchase clip as a one-shot, or nothing without a source.
 */
#include "game/audio/PlaySFX.h"

#include "engine/audio/AudioSource.h"

namespace game {

void PlaySFX::PlayBuySFX() {
    if (engine::AudioSource* source = audioSource.get()) {
        source->playOneShot(coinsSfx);
    }
}

} // namespace game
