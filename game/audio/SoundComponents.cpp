/*
 * Adds the sound component types to the engine's registry, in one call that keeps their headers
 * out of the caller's sight.
 */
#include "game/audio/SoundComponents.h"

#include "engine/reflect/ComponentRegistry.h"
#include "game/audio/MusicPlayer.h"
#include "game/audio/PlaySFX.h"
#include "game/audio/PlaySFXOnAnimation.h"
#include "game/audio/RainSFX.h"
#include "game/audio/RandomSFXPlayer.h"
#include "game/audio/TheVolumer.h"
#include "game/audio/ThunderSFX.h"
#include "game/audio/VolumeChecker.h"

namespace game {

// A new sound component needs its header included above and its own line here to be registered by
// this call.
void registerSoundComponents(engine::ComponentRegistry& registry) {
    registry.add<VolumeChecker>();
    registry.add<TheVolumer>();
    registry.add<PlaySFX>();
    registry.add<PlaySFXOnAnimation>();
    registry.add<RandomSFXPlayer>();
    registry.add<RainSFX>();
    registry.add<ThunderSFX>();
    registry.add<MusicPlayer>();
}

} // namespace game
