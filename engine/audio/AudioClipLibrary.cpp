/*
 * Resolves a clip's path and reads its headers on the first request, then answers later requests
 * from a map keyed by that path. Failures are stored as well, so a bad clip costs one attempt and
 * one warning.
 */
#include "engine/audio/AudioClipLibrary.h"

#include "engine/content/ContentError.h"
#include "engine/core/Log.h"

namespace engine {

AudioClipLibrary::AudioClipLibrary(std::filesystem::path contentRoot, Log& log)
    : paths_(std::move(contentRoot)), log_(log) {}

const AudioClipLibrary::Entry& AudioClipLibrary::find(const AudioClip& clip) {
    auto it = entries_.find(clip.path);
    if (it != entries_.end()) {
        return it->second;
    }
    Entry entry;
    const AssetPaths::Resolved& resolved = paths_.resolve(clip.path, "audio clip");
    if (!resolved.ok()) {
        log_.warning("Cannot play an audio clip: " + resolved.fault);
    } else {
        std::string fault;
        if (auto info = readAudioClipInfo(resolved.file, fault)) {
            entry.file = resolved.file;
            entry.info = *info;
            entry.ok = true;
        } else {
            log_.warning("Audio clip " + resolved.file.string() + " cannot be played: it " + fault);
        }
    }
    // References to unordered_map elements survive later insertions, so a caller's Entry stays
    // valid while other clips are looked up.
    return entries_.emplace(clip.path, std::move(entry)).first->second;
}

} // namespace engine
