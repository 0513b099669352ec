#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <filesystem>

namespace engine {

using VoiceId = std::uint32_t;
inline constexpr VoiceId kNoVoice = 0;

// How a voice sounds, refreshed every frame from its source and the mixer.
struct VoiceParams {
    float gain = 1.0f;  // the source's volume × its one-shot scale × its group's gain; 0 if muted
    float pitch = 1.0f; // playback rate
    bool loop = false;
    float spatialBlend = 0.0f; // 0 flat, 1 fully placed in the world
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    vec3 position{0}; // world space
};

struct VoiceStart {
    std::filesystem::path file; // the sound file, for a backend that decodes it
    double duration = 0;        // seconds, from the file's headers
    double offset = 0;          // where in the clip to begin, seconds
    VoiceParams params;
};

// The ear of the scene: the active camera's node.
struct ListenerPose {
    vec3 position{0};
    vec3 forward = kForward;
    vec3 up = kUp;
};

enum class VoiceState { Playing, Paused, Finished };

// What plays the sound: the sound device, or the null backend of headless runs and tests. The
// audio service owns the voices' bookkeeping and calls this on the main loop only.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual VoiceId startVoice(const VoiceStart& start) = 0;
    // A clip that is about to be played (the music of a scene): a backend may get ready now, at a
    // time a pause does not matter, so that starting it later costs the frame little. The
    // offset and params are not used.
    virtual void prepareVoice(const VoiceStart& /*start*/) {}
    // Ends the voice and forgets it; unknown voices are ignored.
    virtual void stopVoice(VoiceId voice) = 0;
    virtual void setVoicePaused(VoiceId voice, bool paused) = 0;
    virtual void setVoiceParams(VoiceId voice, const VoiceParams& params) = 0;
    virtual void seekVoice(VoiceId voice, double seconds) = 0;
    // Finished: a clip that does not loop has played out (or the voice is unknown).
    virtual VoiceState voiceState(VoiceId voice) const = 0;
    // Seconds into the clip.
    virtual double voicePosition(VoiceId voice) const = 0;
    virtual void setListener(const ListenerPose& pose) = 0;
    // Once a frame with the real time the frame lasted: sound keeps the wall clock whatever the
    // game's time scale (a paused game's music still ends and changes track).
    virtual void advance(double realSeconds) = 0;
};

} // namespace engine
