#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/sound/SoundOptions.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace engine {

class Log;

// Plays the game's voices on a sound device through OpenAL. A short clip is decoded once, whole,
// into a buffer; a long one (music) streams from its file through a few small buffers refilled
// as they play (OpenAlStream), so starting it costs no more than starting a short one. Each
// voice is an OpenAL source whose own state says when it has played out.
// A voice with no source to play on (a clip that cannot be decoded, more voices than the device
// mixes, a device that has gone) plays as silence that keeps time like the null backend, so
// the game's logic runs the same with or without sound.
//
// The game's axes are left-handed (z forward), OpenAL's right-handed (it looks down -z): every
// position and direction handed to OpenAL has its z negated.
class OpenAlAudioBackend final : public AudioBackend {
public:
    // On the device the options name, the system's default output when none; nothing, with
    // `fault` set, when it cannot be opened.
    static std::unique_ptr<OpenAlAudioBackend> open(Log& log, const SoundOptions& options,
                                                    std::string& fault);
    // On a loopback device, which plays only as far as render() mixes it.
    static std::unique_ptr<OpenAlAudioBackend>
    openLoopback(Log& log, int sampleRate, const SoundOptions& options, std::string& fault);
    ~OpenAlAudioBackend() override;
    OpenAlAudioBackend(const OpenAlAudioBackend&) = delete;
    OpenAlAudioBackend& operator=(const OpenAlAudioBackend&) = delete;

    VoiceId startVoice(const VoiceStart& start) override;
    // Opens a long clip's file and keeps it open (its decoder set up, its first buffer decoded),
    // so that starting it from the top decodes nothing; a stream that stops is kept open the same
    // way for its next start, its first buffer decoded again on a later frame.
    void prepareVoice(const VoiceStart& start) override;
    void stopVoice(VoiceId voice) override;
    void setVoicePaused(VoiceId voice, bool paused) override;
    void setVoiceParams(VoiceId voice, const VoiceParams& params) override;
    void seekVoice(VoiceId voice, double seconds) override;
    VoiceState voiceState(VoiceId voice) const override;
    double voicePosition(VoiceId voice) const override;
    void setListener(const ListenerPose& pose) override;
    void advance(double realSeconds) override;

    // Mixes the next frames of a loopback backend into `stereoFrames` (left, right, left, ...);
    // false, leaving them alone, on a sound device.
    bool render(std::span<float> stereoFrames);
    // How many sound files have been decoded whole; each is decoded once.
    std::size_t decodedClipCount() const;
    // How many frames the streamed voices and the kept files have read, over the whole run.
    std::int64_t streamedFrameCount() const;

private:
    struct Impl;
    explicit OpenAlAudioBackend(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> impl_;
};

} // namespace engine
