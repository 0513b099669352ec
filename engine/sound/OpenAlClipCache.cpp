/*
 * Looks a clip up by its path and, the first time it is asked for, decodes the whole file and
 * uploads the samples into an OpenAL buffer. Later calls return the stored entry, and the
 * destructor deletes the buffers that were made.
 */
#include "engine/sound/OpenAlClipCache.h"

#include "engine/core/Log.h"
#include "engine/sound/DecodedClip.h"

namespace engine {

OpenAlClipCache::~OpenAlClipCache() {
    for (auto& [path, clip] : clips_) {
        if (clip.sounds()) {
            alDeleteBuffers(1, &clip.buffer);
        }
    }
}

const OpenAlClipCache::Clip& OpenAlClipCache::find(const std::filesystem::path& file) {
    const std::string key = file.string();
    if (auto it = clips_.find(key); it != clips_.end()) {
        return it->second;
    }
    ++decodeCount_;
    Clip clip;
    std::string fault;
    if (auto decoded = decodeClip(file, fault)) {
        // Takes away an error left by an earlier call, which the check below would otherwise pin
        // on this buffer.
        alGetError();
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        ALenum error = alGetError();
        if (error == AL_NO_ERROR) {
            const ALenum format = decoded->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
            alBufferData(buffer, format, decoded->samples.data(),
                         static_cast<ALsizei>(decoded->samples.size() * sizeof(std::int16_t)),
                         decoded->sampleRate);
            error = alGetError();
            if (error != AL_NO_ERROR) {
                alDeleteBuffers(1, &buffer);
            }
        }
        if (error != AL_NO_ERROR) {
            fault = "the sound device refuses its samples: " + alErrorName(error);
        } else {
            clip.buffer = buffer;
            clip.sampleRate = decoded->sampleRate;
            clip.frames = static_cast<ALint>(decoded->frames());
        }
    }
    if (!clip.sounds()) {
        log_.warning("Audio clip " + key + " cannot be decoded (" + fault +
                     "); it plays as silence");
    }
    // Failures are stored too, as buffer 0, so a bad file is neither decoded nor reported again.
    // The reference stays valid as the map grows, since an unordered_map never moves its elements.
    return clips_.emplace(key, clip).first->second;
}

} // namespace engine
