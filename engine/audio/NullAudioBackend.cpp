/*
 * Simulates playback by bookkeeping: voices live in a map keyed by id, and advance moves their
 * positions on by elapsed real time. A voice that plays out stays in the map, marked finished,
 * until stopVoice erases it. An unknown id reads as Finished at position 0, and the calls that
 * change a voice ignore it, so an id that was already stopped may still be passed in.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>
#include <cmath>

namespace engine {

VoiceId NullAudioBackend::startVoice(const VoiceStart& start) {
    const VoiceId id = next_++;
    Voice& v = voices_[id];
    v.start = start;
    v.params = start.params;
    v.position = std::clamp(start.offset, 0.0, std::max(start.duration, 0.0));
    // A clip of zero or negative length is finished from the start, which keeps it away from the
    // fmod in advance and the clamp in seekVoice.
    v.finished = start.duration <= 0;
    return id;
}

void NullAudioBackend::stopVoice(VoiceId voice) {
    voices_.erase(voice);
}

void NullAudioBackend::setVoicePaused(VoiceId voice, bool paused) {
    if (Voice* v = find(voice)) {
        v->paused = paused;
    }
}

void NullAudioBackend::setVoiceParams(VoiceId voice, const VoiceParams& params) {
    if (Voice* v = find(voice)) {
        v->params = params;
    }
}

void NullAudioBackend::seekVoice(VoiceId voice, double seconds) {
    if (Voice* v = find(voice); v && !v->finished) {
        v->position = std::clamp(seconds, 0.0, v->start.duration);
    }
}

VoiceState NullAudioBackend::voiceState(VoiceId voice) const {
    const Voice* v = this->voice(voice);
    // Finished takes precedence over paused.
    if (!v || v->finished) {
        return VoiceState::Finished;
    }
    return v->paused ? VoiceState::Paused : VoiceState::Playing;
}

double NullAudioBackend::voicePosition(VoiceId voice) const {
    const Voice* v = this->voice(voice);
    return v ? v->position : 0.0;
}

void NullAudioBackend::advance(double realSeconds) {
    for (auto& [id, v] : voices_) {
        if (v.paused || v.finished) {
            continue;
        }
        const double duration = v.start.duration;
        // A negative pitch counts as 0, so the voice stands still instead of running backwards.
        v.position += realSeconds * std::max(0.0f, v.params.pitch);
        if (v.position < duration) {
            continue;
        }
        if (v.params.loop) {
            // Keeps the overshoot: in a 2 s loop at 1.5 s, a 1 s step at pitch 1 reaches 2.5 and
            // wraps to 0.5.
            v.position = std::fmod(v.position, duration);
        } else {
            v.position = duration;
            v.finished = true;
        }
    }
}

const NullAudioBackend::Voice* NullAudioBackend::voice(VoiceId id) const {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
}

NullAudioBackend::Voice* NullAudioBackend::find(VoiceId id) {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
}

} // namespace engine
