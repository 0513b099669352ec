#pragma once

// Internal to engine/sound.
#include "engine/sound/OpenAlContext.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <unordered_map>

namespace engine {

class Log;

// The clips the sound device has played, each decoded once into an OpenAL buffer and kept for
// the rest of the run. A file that cannot be decoded is reported once, with its path, and is
// then known as silent. Used with the owning context current.
class OpenAlClipCache {
public:
    struct Clip {
        ALuint buffer = 0; // 0: the clip plays as silence
        int sampleRate = 0;
        ALint frames = 0;
        bool sounds() const { return buffer != 0; }
    };

    explicit OpenAlClipCache(Log& log) : log_(log) {}
    ~OpenAlClipCache();
    OpenAlClipCache(const OpenAlClipCache&) = delete;
    OpenAlClipCache& operator=(const OpenAlClipCache&) = delete;

    const Clip& find(const std::filesystem::path& file);
    // How many files have been decoded.
    std::size_t decodeCount() const { return decodeCount_; }

private:
    Log& log_;
    std::unordered_map<std::string, Clip> clips_;
    std::size_t decodeCount_ = 0;
};

} // namespace engine
