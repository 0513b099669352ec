/*
 * Turns a source's calls into voices on the audio backend: one main voice for clip, plus a list of
 * one-shots. play and playOneShot look the service up through audio(), while the other playback
 * methods use the cached audio_ and skip the backend when it is null. paused_ covers the main
 * voice and the one-shots together and is kept even when no voice exists. startOffset_ carries a
 * position set without a live voice to the next play, and disabling the source stops all its
 * voices.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

#include <algorithm>
#include <utility>

namespace engine {

void AudioSource::describe(Schema<AudioSource>& s) {
    s.field<&AudioSource::clip>()
        .field<&AudioSource::playOnAwake>()
        .field<&AudioSource::loop>()
        .field<&AudioSource::volume>()
        .field<&AudioSource::pitch>()
        .field<&AudioSource::mute>()
        .field<&AudioSource::spatialBlend>()
        .field<&AudioSource::minDistance>()
        .field<&AudioSource::maxDistance>()
        .field<&AudioSource::outputGroup>()
        .op("Play", &AudioSource::Play)
        .op("Stop", &AudioSource::Stop)
        .op("Pause", &AudioSource::Pause)
        .op("UnPause", &AudioSource::UnPause);
}

// A level built without sound says so as it starts, not when the first sound would play.
void AudioSource::awake() {
    audio_ = engine().requireService<Audio>(*this);
}

Audio* AudioSource::audio() {
    // The lookup is repeated while audio_ is null, so a service that appears later is still found.
    if (!audio_) {
        audio_ = engine().service<Audio>();
        if (!audio_ && !warnedNoAudio_) {
            warnedNoAudio_ = true;
            log().warning("AudioSource on " + node().path() +
                          " plays nothing: the engine has no audio service");
        }
    }
    return audio_;
}

void AudioSource::play() {
    Audio* a = audio();
    if (!a) {
        return;
    }
    // voice_ holds a single id, so the old voice must be stopped before the id is overwritten, or
    // nothing here could stop it later.
    if (voice_ != kNoVoice) {
        a->backend().stopVoice(voice_);
        voice_ = kNoVoice;
    }
    // Playing also lifts the pause from the one-shots; voice_ is already kNoVoice, so they are the
    // only voices resumed here.
    if (paused_) {
        setAllPaused(false);
    }
    // Taken and reset before the empty-clip check, so an offset serves one call: after setTime(3)
    // on a stopped source, play() begins at 3 and the next play() at 0.
    const float offset = std::exchange(startOffset_, 0.0f);
    if (clip.empty()) {
        return;
    }
    voice_ = a->startVoice(*this, clip, offset, 1.0f);
    voiceClip_ = clip;
}

void AudioSource::stop() {
    // Cleared before the service check, so a source without audio also forgets its pause and
    // offset.
    startOffset_ = 0;
    paused_ = false;
    if (!audio_) {
        return;
    }
    if (voice_ != kNoVoice) {
        audio_->backend().stopVoice(voice_);
        voice_ = kNoVoice;
    }
    for (const OneShot& shot : oneShots_) {
        audio_->backend().stopVoice(shot.voice);
    }
    oneShots_.clear();
}

void AudioSource::setAllPaused(bool paused) {
    paused_ = paused;
    if (!audio_) {
        return;
    }
    if (voice_ != kNoVoice) {
        audio_->backend().setVoicePaused(voice_, paused);
    }
    for (const OneShot& shot : oneShots_) {
        audio_->backend().setVoicePaused(shot.voice, paused);
    }
}

void AudioSource::pause() {
    setAllPaused(true);
}

void AudioSource::unPause() {
    if (paused_) {
        setAllPaused(false);
    }
}

void AudioSource::playOneShot(const AudioClip& oneShot, float volumeScale) {
    Audio* a = audio();
    if (!a || oneShot.empty()) {
        return;
    }
    const VoiceId voice = a->startVoice(*this, oneShot, 0.0, volumeScale);
    if (voice == kNoVoice) {
        return;
    }
    oneShots_.push_back({voice, volumeScale});
    // A shot started on a paused source must wait too; unPause then resumes it with the rest.
    if (paused_) {
        a->backend().setVoicePaused(voice, true);
    }
}

bool AudioSource::isPlaying() const {
    if (paused_ || !audio_) {
        return false;
    }
    const AudioBackend& backend = audio_->backend();
    if (voice_ != kNoVoice && backend.voiceState(voice_) == VoiceState::Playing) {
        return true;
    }
    return std::any_of(oneShots_.begin(), oneShots_.end(), [&](const OneShot& shot) {
        return backend.voiceState(shot.voice) == VoiceState::Playing;
    });
}

float AudioSource::time() const {
    // Holding an id does not prove that a voice is live: one that has played out reports Finished,
    // and the time then reads 0.
    if (!audio_ || voice_ == kNoVoice ||
        audio_->backend().voiceState(voice_) == VoiceState::Finished) {
        return 0.0f;
    }
    return static_cast<float>(audio_->backend().voicePosition(voice_));
}

void AudioSource::setTime(float seconds) {
    seconds = std::max(seconds, 0.0f);
    // A live voice, paused or not, seeks at once; otherwise the position waits for the next
    // play().
    if (audio_ && voice_ != kNoVoice &&
        audio_->backend().voiceState(voice_) != VoiceState::Finished) {
        audio_->backend().seekVoice(voice_, seconds);
    } else {
        startOffset_ = seconds;
    }
}

void AudioSource::onEnable() {
    if (playOnAwake) {
        play();
    }
}

void AudioSource::onDisable() {
    stop();
}

} // namespace engine
