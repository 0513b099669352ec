/*
 * Tries the OpenAL backend and falls back to the null one, logging why, so the caller gets a
 * backend to use either way.
 */
#include "engine/sound/SoundBackend.h"

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/sound/OpenAlAudioBackend.h"

namespace engine {

std::unique_ptr<AudioBackend> makeSoundBackend(Log& log, const SoundOptions& options) {
    std::string fault;
    if (auto backend = OpenAlAudioBackend::open(log, options, fault)) {
        return backend;
    }
    log.warning("No sound device: the game runs silent (" + fault + ")");
    return std::make_unique<NullAudioBackend>();
}

} // namespace engine
