/*
 * Turns the settings of audio sources into backend voices and keeps a list of the sources that
 * have some. Starting a voice puts its source on the list; each advance then pushes current
 * settings to the voices, lets the backend play on, and drops finished voices and the sources left
 * without one. The voice ids themselves live in the AudioSource, which this service changes
 * directly.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

Audio::Audio(Engine& engine, std::unique_ptr<AudioBackend> backend)
    : engine_(engine), backend_(std::move(backend)), clips_(engine.contentRoot(), engine.log()) {}

Audio::~Audio() = default;

VoiceParams Audio::paramsFor(const AudioSource& source, float volumeScale) const {
    VoiceParams p;
    // Volume is capped at 1 but the scale only has a floor of 0, so volume 0.5 with scale 2 and
    // group gain 1 gives gain 1.
    p.gain = source.mute ? 0.0f
                         : std::clamp(source.volume, 0.0f, 1.0f) * std::max(volumeScale, 0.0f) *
                               mixer_.gainOf(source.outputGroup.name);
    p.pitch = source.pitch;
    p.loop = source.loop;
    p.spatialBlend = std::clamp(source.spatialBlend, 0.0f, 1.0f);
    p.minDistance = source.minDistance;
    p.maxDistance = source.maxDistance;
    p.position = source.node().position();
    return p;
}

VoiceId Audio::startVoice(AudioSource& source, const AudioClip& clip, double offset,
                          float volumeScale) {
    const AudioClipLibrary::Entry& entry = clips_.find(clip);
    if (!entry.ok) {
        return kNoVoice;
    }
    VoiceStart start;
    start.file = entry.file;
    start.duration = entry.info.duration;
    start.offset = offset;
    start.params = paramsFor(source, volumeScale);
    const VoiceId voice = backend_->startVoice(start);
    // A source may hold several voices at once but is listed once, since refresh and reap handle
    // all its voices together.
    if (std::find(sounding_.begin(), sounding_.end(), &source) == sounding_.end()) {
        sounding_.emplace_back(&source);
    }
    return voice;
}

void Audio::refresh(AudioSource& source) {
    if (source.voice_ != kNoVoice) {
        // The source's clip was changed while its voice still plays the old one, so that voice
        // ends; no new one is started here.
        if (source.clip != source.voiceClip_) {
            backend_->stopVoice(source.voice_);
            source.voice_ = kNoVoice;
        } else {
            backend_->setVoiceParams(source.voice_, paramsFor(source, 1.0f));
        }
    }
    for (const AudioSource::OneShot& shot : source.oneShots_) {
        VoiceParams p = paramsFor(source, shot.volumeScale);
        // paramsFor copies the source's loop flag, which would keep a one-shot of a looping source
        // from finishing.
        p.loop = false;
        backend_->setVoiceParams(shot.voice, p);
    }
}

// A finished voice still has to be stopped, as that is what makes the backend forget it. Paused
// voices are not finished, so a paused source stays listed.
bool Audio::reap(AudioSource& source) {
    if (source.voice_ != kNoVoice && backend_->voiceState(source.voice_) == VoiceState::Finished) {
        backend_->stopVoice(source.voice_);
        source.voice_ = kNoVoice;
    }
    std::erase_if(source.oneShots_, [this](const AudioSource::OneShot& shot) {
        if (backend_->voiceState(shot.voice) != VoiceState::Finished) {
            return false;
        }
        backend_->stopVoice(shot.voice);
        return true;
    });
    return source.voice_ != kNoVoice || !source.oneShots_.empty();
}

void Audio::prepare(const AudioClip& clip) {
    if (clip.empty()) {
        return;
    }
    const AudioClipLibrary::Entry& entry = clips_.find(clip);
    if (!entry.ok) {
        return;
    }
    VoiceStart start;
    start.file = entry.file;
    start.duration = entry.info.duration;
    backend_->prepareVoice(start);
}

std::size_t Audio::soundingSourceCount() const {
    return static_cast<std::size_t>(
        std::count_if(sounding_.begin(), sounding_.end(), [](const Ref<AudioSource>& s) {
            // The list is only pruned in advance, so between frames it can hold sources that are
            // gone or have no voice left.
            return s && (s->voice_ != kNoVoice || !s->oneShots_.empty());
        }));
}

void Audio::advance(float /*deltaTime*/) {
    if (Node* ear = listener_.get()) {
        backend_->setListener({ear->position(), ear->forward(), ear->up()});
    }
    // Sources destroyed since the last frame must go first, because the loop below dereferences
    // every entry.
    std::erase_if(sounding_, [](const Ref<AudioSource>& s) { return !s; });
    for (const Ref<AudioSource>& source : sounding_) {
        refresh(*source);
    }
    backend_->advance(engine_.time().unscaledDeltaTime());
    // Reaping after the backend has advanced lets a voice that ended in this step be dropped in
    // the same frame.
    std::erase_if(sounding_, [this](const Ref<AudioSource>& s) { return !reap(*s); });
}

Audio& installAudio(Engine& engine, std::unique_ptr<AudioBackend> backend) {
    if (!backend) {
        backend = std::make_unique<NullAudioBackend>();
    }
    return engine.addService(Phase::Audio, std::make_unique<Audio>(engine, std::move(backend)));
}

} // namespace engine
