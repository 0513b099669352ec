#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/sound/SoundOptions.h"

#include <memory>

namespace engine {

class Log;

// The game's sound: the OpenAL backend on the sound device, or, when no device can be opened
// (a machine or container without a sound server), the null backend with one warning in the
// log, so the game runs silent and its music still keeps time.
std::unique_ptr<AudioBackend> makeSoundBackend(Log& log, const SoundOptions& options = {});

} // namespace engine
