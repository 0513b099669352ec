#include "engine/audio/AudioComponents.h"

#include "engine/reflect/ComponentRegistry.h"

namespace engine {

void registerAudioComponents(ComponentRegistry& /*registry*/) {}

} // namespace engine
