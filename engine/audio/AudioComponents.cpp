/*
 * Adds AudioSource to the component registry that the caller passes in.
 */
#include "engine/audio/AudioComponents.h"

#include "engine/audio/AudioSource.h"
#include "engine/reflect/ComponentRegistry.h"

namespace engine {

void registerAudioComponents(ComponentRegistry& registry) {
    registry.add<AudioSource>();
}

} // namespace engine
