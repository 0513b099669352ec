#pragma once

#include "engine/audio/AudioBackend.h"

#include <cstddef>
#include <unordered_map>

namespace engine {

// Plays nothing but keeps time as a sound device would: each voice moves through its clip by
// the real time of the frames (times its pitch), wraps when it loops and finishes when a clip
// that does not loop has played out. Headless runs and tests use it; what each voice was last
// told can be read back.
class NullAudioBackend final : public AudioBackend {
public:
    struct Voice {
        VoiceStart start;
        VoiceParams params;
        double position = 0;
        bool paused = false;
        bool finished = false;
    };

    VoiceId startVoice(const VoiceStart& start) override;
    void stopVoice(VoiceId voice) override;
    void setVoicePaused(VoiceId voice, bool paused) override;
    void setVoiceParams(VoiceId voice, const VoiceParams& params) override;
    void seekVoice(VoiceId voice, double seconds) override;
    VoiceState voiceState(VoiceId voice) const override;
    double voicePosition(VoiceId voice) const override;
    void setListener(const ListenerPose& pose) override { listener_ = pose; }
    void advance(double realSeconds) override;

    const Voice* voice(VoiceId id) const;
    const std::unordered_map<VoiceId, Voice>& voices() const { return voices_; }
    const ListenerPose& listener() const { return listener_; }

private:
    Voice* find(VoiceId id);

    std::unordered_map<VoiceId, Voice> voices_;
    VoiceId next_ = 1;
    ListenerPose listener_;
};

} // namespace engine
