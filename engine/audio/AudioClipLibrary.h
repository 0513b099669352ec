#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipInfo.h"
#include "engine/content/AssetPaths.h"

#include <filesystem>
#include <string>
#include <unordered_map>

namespace engine {

class Log;

// The clips the game has played so far: where each file is and what its headers say, read once.
// A clip whose file is missing or broken is reported once in the log and then plays as silence.
class AudioClipLibrary {
public:
    struct Entry {
        std::filesystem::path file;
        AudioClipInfo info;
        bool ok = false;
    };

    AudioClipLibrary(std::filesystem::path contentRoot, Log& log);

    // The clip's file and facts; `ok` is false for a clip that cannot be played.
    const Entry& find(const AudioClip& clip);

private:
    AssetPaths paths_;
    Log& log_;
    std::unordered_map<std::string, Entry> entries_;
};

} // namespace engine
