#include "engine/sound/OpenAlAudioBackend.h"

#include "engine/audio/Decibels.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/sound/OpenAlClipCache.h"
#include "engine/sound/OpenAlContext.h"
#include "engine/sound/OpenAlStream.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {
namespace {

// A group turned up to the mixer's ceiling must be heard so: OpenAL caps a source at 1 unless
// told otherwise.
const float kMaxSourceGain = factorFromDecibels(kMixerCeilingDecibels);
// A source placed inside this distance is heard at full level; OpenAL's inverse model would
// divide by a reference distance of 0.
constexpr float kSmallestMinDistance = 0.01f;

// Clips longer than this play from their files; shorter ones are decoded whole, once.
constexpr double kStreamLongerThan = 8.0;

bool isFinite(const vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The game's left-handed axes in OpenAL's right-handed ones: z forward becomes -z.
std::array<ALfloat, 3> toOpenAl(const vec3& v) {
    return {v.x, v.y, -v.z};
}

ALenum distanceModelOf(SoundDistanceModel model) {
    return model == SoundDistanceModel::Linear ? AL_LINEAR_DISTANCE_CLAMPED
                                               : AL_INVERSE_DISTANCE_CLAMPED;
}

} // namespace

struct OpenAlAudioBackend::Impl {
    struct Voice {
        ALuint source = 0;         // 0: a silent voice
        VoiceId silent = kNoVoice; // the silent voice's id in `silent`
        int sampleRate = 0;        // of the source's clip
        ALint frames = 0;          // of the source's clip
        // A long clip plays from its file; the source's own looping stays off, and `loop` says
        // whether the stream reads on from the start.
        std::unique_ptr<OpenAlStream> stream;
        std::string file; // the stream's
        bool loop = false;
        bool paused = false; // a paused stream that ran dry waits to be unpaused
    };

    Impl(Log& log_, std::unique_ptr<OpenAlContext> al_, const SoundOptions& options)
        : log(log_), al(std::move(al_)), clips(log_) {
        spatializesStereo = al->hasExtension("AL_SOFT_source_spatialize");
        alDistanceModel(distanceModelOf(options.distanceModel));
        check("setting up the sound device");
    }

    ~Impl() {
        al->makeCurrent();
        for (auto& [id, voice] : voices) {
            if (voice.source != 0) {
                alDeleteSources(1, &voice.source);
            }
        }
        if (!freeSources.empty()) {
            alDeleteSources(static_cast<ALsizei>(freeSources.size()), freeSources.data());
        }
        // The clip cache deletes its buffers next, with the context still current.
    }

    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    // Reports an OpenAL error once for each kind of call, so that a fault repeated every frame
    // is one line in the log.
    void check(const char* what) {
        const ALenum error = alGetError();
        if (error != AL_NO_ERROR && reported.insert(what).second) {
            log.warning(std::string("Sound device error while ") + what + ": " +
                        alErrorName(error));
        }
    }

    Voice* find(VoiceId id) {
        auto it = voices.find(id);
        return it == voices.end() ? nullptr : &it->second;
    }

    VoiceId add(Voice voice) {
        const VoiceId id = next++;
        voices.emplace(id, std::move(voice));
        return id;
    }

    VoiceId startSilent(const VoiceStart& start) {
        Voice voice;
        voice.silent = silent.startVoice(start);
        return add(std::move(voice));
    }

    ALuint takeSource() {
        if (!freeSources.empty()) {
            const ALuint source = freeSources.back();
            freeSources.pop_back();
            return source;
        }
        alGetError();
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) {
            if (!warnedNoSource) {
                warnedNoSource = true;
                log.warning("The sound device mixes no more sounds at once: the ones beyond "
                            "play silent");
            }
            return 0;
        }
        alSourcef(source, AL_MAX_GAIN, kMaxSourceGain);
        return source;
    }

    void giveBack(ALuint source) {
        alSourceRewind(source);
        alSourcei(source, AL_BUFFER, 0);
        freeSources.push_back(source);
    }

    void apply(ALuint source, const VoiceParams& p) {
        alSourcef(source, AL_GAIN, std::isfinite(p.gain) ? std::max(p.gain, 0.0f) : 0.0f);
        alSourcef(source, AL_PITCH, std::isfinite(p.pitch) ? std::max(p.pitch, 0.0f) : 1.0f);
        alSourcei(source, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
        if (p.spatialBlend > 0.0f) {
            // Placed in the world. OpenAL places a source or does not; a partial blend keeps
            // the direction and scales how much the distance takes away.
            const float minDistance = std::max(p.minDistance, kSmallestMinDistance);
            alSourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
            if (isFinite(p.position)) {
                alSourcefv(source, AL_POSITION, toOpenAl(p.position).data());
            }
            alSourcef(source, AL_REFERENCE_DISTANCE, minDistance);
            alSourcef(source, AL_MAX_DISTANCE, std::max(p.maxDistance, minDistance));
            alSourcef(source, AL_ROLLOFF_FACTOR, std::min(p.spatialBlend, 1.0f));
            if (spatializesStereo) {
                alSourcei(source, AL_SOURCE_SPATIALIZE_SOFT, AL_TRUE);
            }
        } else {
            // Flat: on the listener, at full level, a stereo clip keeping its own channels.
            alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
            alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
            alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
            if (spatializesStereo) {
                alSourcei(source, AL_SOURCE_SPATIALIZE_SOFT, AL_FALSE);
            }
        }
    }

    // What the source is told: a stream's source never loops by itself.
    void applyTo(const Voice& voice, const VoiceParams& p) {
        if (!voice.stream) {
            apply(voice.source, p);
            return;
        }
        VoiceParams once = p;
        once.loop = false;
        apply(voice.source, once);
    }

    // The clip's file opened, from those kept open if it is there; nothing in it when it
    // cannot be read.
    KeptStream openFile(const std::filesystem::path& file, std::string& fault) {
        if (auto kept = openFiles.find(file.string()); kept != openFiles.end()) {
            KeptStream in = std::move(kept->second);
            openFiles.erase(kept);
            return in;
        }
        return KeptStream{SoundStream::open(file, fault), {}, 0};
    }

    // Keeps a stream's file open for the clip's next start, one for each clip; its first buffer
    // is decoded again on a later frame (readyOneKept), not in the frame that stops it.
    void keepOpen(Voice& voice) {
        if (!voice.stream) {
            return;
        }
        KeptStream kept = voice.stream->release();
        if (kept.in && !openFiles.contains(voice.file)) {
            openFiles.emplace(voice.file, std::move(kept));
        }
    }

    // Decodes the first buffer of one kept file that lacks it: one a frame at most.
    void readyOneKept() {
        for (auto& [file, kept] : openFiles) {
            if (!kept.ready()) {
                streamedFrames += static_cast<std::int64_t>(kept.readyHead());
                return;
            }
        }
    }

    void reportUnstreamable(const std::string& key, const std::string& fault) {
        if (unstreamable.insert(key).second) {
            log.warning("Audio clip " + key + " cannot be streamed (" + fault +
                        "); it plays as silence");
        }
    }

    // A long clip streamed from its file, or a silent voice when it cannot be read.
    VoiceId startStream(const VoiceStart& start) {
        const std::string key = start.file.string();
        std::string fault;
        KeptStream in = openFile(start.file, fault);
        std::unique_ptr<OpenAlStream> stream =
            in.in ? OpenAlStream::open(std::move(in), fault) : nullptr;
        if (!stream) {
            reportUnstreamable(key, fault);
            return startSilent(start);
        }
        const ALuint source = takeSource();
        if (source == 0) {
            return startSilent(start);
        }
        Voice voice;
        voice.source = source;
        voice.sampleRate = stream->sampleRate();
        voice.frames = static_cast<ALint>(std::max<std::int64_t>(stream->frames(), 1));
        voice.loop = start.params.loop;
        voice.file = key;
        voice.stream = std::move(stream);
        applyTo(voice, start.params);
        voice.stream->start(source, frameAt(voice, start.offset), voice.loop);
        alSourcePlay(source);
        startedThisFrame = true;
        check("starting a streamed sound");
        return add(std::move(voice));
    }

    ALint frameAt(const Voice& voice, double seconds) const {
        const double frame = std::floor(std::max(seconds, 0.0) * voice.sampleRate);
        return static_cast<ALint>(std::min(frame, static_cast<double>(voice.frames - 1)));
    }

    double position(const Voice& voice) {
        if (voice.source == 0) {
            return silent.voicePosition(voice.silent);
        }
        if (voice.stream) {
            const double seconds = voice.stream->position(voice.source);
            check("reading where a sound is");
            return seconds;
        }
        ALint frame = 0;
        alGetSourcei(voice.source, AL_SAMPLE_OFFSET, &frame);
        check("reading where a sound is");
        return static_cast<double>(frame) / voice.sampleRate;
    }

    Log& log;
    std::unique_ptr<OpenAlContext> al; // first, so that it goes last
    OpenAlClipCache clips;
    NullAudioBackend silent;
    std::unordered_map<VoiceId, Voice> voices;
    std::set<std::string> unstreamable; // files reported as not streaming
    // Long clips' files kept open, their decoders set up, for their next start.
    std::unordered_map<std::string, KeptStream> openFiles;
    std::int64_t streamedFrames = 0; // of the streams that have ended
    bool startedThisFrame = false;   // a stream started since the last advance
    std::vector<ALuint> freeSources;
    VoiceId next = 1;
    bool spatializesStereo = false;
    bool deviceLost = false;
    bool warnedNoSource = false;
    std::set<std::string> reported;
};

OpenAlAudioBackend::OpenAlAudioBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

OpenAlAudioBackend::~OpenAlAudioBackend() = default;

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::open(Log& log, const SoundOptions& options,
                                                             std::string& fault) {
    auto al = OpenAlContext::openDevice(options.deviceName, fault);
    if (!al) {
        return nullptr;
    }
    return std::unique_ptr<OpenAlAudioBackend>(
        new OpenAlAudioBackend(std::make_unique<Impl>(log, std::move(al), options)));
}

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::openLoopback(Log& log, int sampleRate,
                                                                     const SoundOptions& options,
                                                                     std::string& fault) {
    auto al = OpenAlContext::openLoopback(sampleRate, fault);
    if (!al) {
        return nullptr;
    }
    return std::unique_ptr<OpenAlAudioBackend>(
        new OpenAlAudioBackend(std::make_unique<Impl>(log, std::move(al), options)));
}

VoiceId OpenAlAudioBackend::startVoice(const VoiceStart& start) {
    Impl& d = *impl_;
    d.al->makeCurrent();
    if (d.deviceLost) {
        return d.startSilent(start);
    }
    if (start.duration > kStreamLongerThan) {
        return d.startStream(start);
    }
    const OpenAlClipCache::Clip& clip = d.clips.find(start.file);
    if (!clip.sounds()) {
        return d.startSilent(start);
    }
    const ALuint source = d.takeSource();
    if (source == 0) {
        return d.startSilent(start);
    }
    Impl::Voice voice;
    voice.source = source;
    voice.sampleRate = clip.sampleRate;
    voice.frames = clip.frames;
    alSourcei(source, AL_BUFFER, static_cast<ALint>(clip.buffer));
    d.apply(source, start.params);
    alSourcei(source, AL_SAMPLE_OFFSET, d.frameAt(voice, start.offset));
    alSourcePlay(source);
    d.check("starting a sound");
    return d.add(std::move(voice));
}

void OpenAlAudioBackend::prepareVoice(const VoiceStart& start) {
    Impl& d = *impl_;
    const std::string key = start.file.string();
    if (start.duration <= kStreamLongerThan || d.deviceLost || d.unstreamable.contains(key)) {
        return;
    }
    if (auto kept = d.openFiles.find(key); kept != d.openFiles.end()) {
        if (!kept->second.ready()) {
            d.streamedFrames += static_cast<std::int64_t>(kept->second.readyHead());
        }
        return;
    }
    std::string fault;
    KeptStream kept{SoundStream::open(start.file, fault), {}, 0};
    if (!kept.in) {
        d.reportUnstreamable(key, fault);
        return;
    }
    d.streamedFrames += static_cast<std::int64_t>(kept.readyHead());
    d.openFiles.emplace(key, std::move(kept));
}

void OpenAlAudioBackend::stopVoice(VoiceId id) {
    Impl& d = *impl_;
    Impl::Voice* voice = d.find(id);
    if (!voice) {
        return;
    }
    if (voice->source != 0) {
        d.al->makeCurrent();
        d.giveBack(voice->source);
        d.check("stopping a sound");
        if (voice->stream) {
            d.streamedFrames += voice->stream->framesDecoded();
            d.keepOpen(*voice);
        }
    } else {
        d.silent.stopVoice(voice->silent);
    }
    d.voices.erase(id);
}

void OpenAlAudioBackend::setVoicePaused(VoiceId id, bool paused) {
    Impl& d = *impl_;
    Impl::Voice* voice = d.find(id);
    if (!voice) {
        return;
    }
    if (voice->source == 0) {
        d.silent.setVoicePaused(voice->silent, paused);
        return;
    }
    d.al->makeCurrent();
    voice->paused = paused;
    ALint state = AL_STOPPED;
    alGetSourcei(voice->source, AL_SOURCE_STATE, &state);
    // A sound that has played out stays over: playing a stopped source would start it again.
    if (paused && state == AL_PLAYING) {
        alSourcePause(voice->source);
    } else if (!paused && state == AL_PAUSED) {
        alSourcePlay(voice->source);
    }
    d.check("pausing a sound");
}

void OpenAlAudioBackend::setVoiceParams(VoiceId id, const VoiceParams& params) {
    Impl& d = *impl_;
    Impl::Voice* voice = d.find(id);
    if (!voice) {
        return;
    }
    if (voice->source == 0) {
        d.silent.setVoiceParams(voice->silent, params);
        return;
    }
    d.al->makeCurrent();
    voice->loop = params.loop;
    d.applyTo(*voice, params);
    d.check("changing a sound");
}

void OpenAlAudioBackend::seekVoice(VoiceId id, double seconds) {
    Impl& d = *impl_;
    Impl::Voice* voice = d.find(id);
    if (!voice) {
        return;
    }
    if (voice->source == 0) {
        d.silent.seekVoice(voice->silent, seconds);
        return;
    }
    d.al->makeCurrent();
    ALint state = AL_STOPPED;
    alGetSourcei(voice->source, AL_SOURCE_STATE, &state);
    if (voice->stream) {
        if (!voice->stream->drained(voice->source)) {
            voice->stream->seek(voice->source, d.frameAt(*voice, seconds), voice->loop);
        }
    } else if (state == AL_PLAYING || state == AL_PAUSED) {
        alSourcei(voice->source, AL_SAMPLE_OFFSET, d.frameAt(*voice, seconds));
    }
    d.check("moving a sound");
}

VoiceState OpenAlAudioBackend::voiceState(VoiceId id) const {
    Impl& d = *impl_;
    Impl::Voice* voice = d.find(id);
    if (!voice) {
        return VoiceState::Finished;
    }
    if (voice->source == 0) {
        return d.silent.voiceState(voice->silent);
    }
    d.al->makeCurrent();
    ALint state = AL_STOPPED;
    alGetSourcei(voice->source, AL_SOURCE_STATE, &state);
    d.check("reading whether a sound plays");
    switch (state) {
    case AL_PLAYING:
        return VoiceState::Playing;
    case AL_PAUSED:
        return VoiceState::Paused;
    default:
        // A stream that ran dry with sound left is played again on the next advance.
        return voice->stream && !d.deviceLost && !voice->stream->drained(voice->source)
                   ? VoiceState::Playing
                   : VoiceState::Finished;
    }
}

double OpenAlAudioBackend::voicePosition(VoiceId id) const {
    Impl& d = *impl_;
    Impl::Voice* voice = d.find(id);
    if (!voice) {
        return 0.0;
    }
    d.al->makeCurrent();
    return d.position(*voice);
}

void OpenAlAudioBackend::setListener(const ListenerPose& pose) {
    Impl& d = *impl_;
    d.silent.setListener(pose);
    if (!isFinite(pose.position) || !isFinite(pose.forward) || !isFinite(pose.up)) {
        return;
    }
    d.al->makeCurrent();
    const auto at = toOpenAl(pose.forward);
    const auto up = toOpenAl(pose.up);
    const std::array<ALfloat, 6> orientation = {at[0], at[1], at[2], up[0], up[1], up[2]};
    alListenerfv(AL_POSITION, toOpenAl(pose.position).data());
    alListenerfv(AL_ORIENTATION, orientation.data());
    d.check("placing the listener");
}

void OpenAlAudioBackend::advance(double realSeconds) {
    Impl& d = *impl_;
    d.silent.advance(realSeconds);
    // OpenAL stops every source of a device that has gone (a headset unplugged, the sound
    // server ended), so those voices end; the ones started from then on keep time silently.
    if (!d.deviceLost && !d.al->isConnected()) {
        d.deviceLost = true;
        d.log.warning("The sound device is gone: the game runs silent from here");
    }
    if (d.deviceLost) {
        return;
    }
    d.al->makeCurrent();
    int filled = 0;
    for (auto& [id, voice] : d.voices) {
        if (voice.stream) {
            filled += voice.stream->refill(voice.source, voice.loop, !voice.paused);
        }
    }
    // Only in a frame that has decoded nothing else: not the one a stream starts in (a change
    // of track), nor one that refills a buffer.
    if (!d.startedThisFrame && filled == 0) {
        d.readyOneKept();
    }
    d.startedThisFrame = false;
    d.check("streaming a sound");
}

bool OpenAlAudioBackend::render(std::span<float> stereoFrames) {
    return impl_->al->render(stereoFrames);
}

std::size_t OpenAlAudioBackend::decodedClipCount() const {
    return impl_->clips.decodeCount();
}

std::int64_t OpenAlAudioBackend::streamedFrameCount() const {
    std::int64_t frames = impl_->streamedFrames;
    for (const auto& [id, voice] : impl_->voices) {
        if (voice.stream) {
            frames += voice.stream->framesDecoded();
        }
    }
    return frames;
}

} // namespace engine
