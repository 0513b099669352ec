/*
 * Plays the death sound on each enable, if one is set.
 */
#include "game/combat/DeathUI.h"

#include "engine/audio/AudioSource.h"

namespace game {

void DeathUI::onEnable() {
    if (engine::AudioSource* sound = deathSound.get()) {
        sound->play();
    }
}

} // namespace game
