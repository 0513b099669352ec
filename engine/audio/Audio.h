#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroupRef.h"
#include "engine/core/EngineService.h"
#include "engine/core/Ref.h"

#include <memory>
#include <vector>

namespace engine {

class AudioSource;
class Engine;
class Node;

// The engine's sound: the mixer, the clips' facts, the listener and the voices of every
// sounding AudioSource, played by a backend (the sound device, or the null backend when
// headless). After the frame's updates it hands each voice its source's current settings, then
// lets the backend advance by the frame's real (unscaled) time, so a paused game's music still
// plays out; a clip that does not loop is then reported stopped.
//
// The listener is the node whose ears the scene is heard with, the active camera's node. The
// service does not look for a camera itself: whoever makes a camera active (the window layer)
// calls setListener with the camera's node. With no listener the last pose stays (the origin
// at first), which only matters to sources with a spatial blend.
class Audio final : public EngineService {
public:
    static constexpr const char* kServiceName = "audio";

    Audio(Engine& engine, std::unique_ptr<AudioBackend> backend);
    ~Audio() override;
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    AudioMixer& mixer() { return mixer_; }
    const AudioMixer& mixer() const { return mixer_; }
    // The group a component names, or nullptr for none.
    AudioMixerGroup* group(const AudioMixerGroupRef& ref) { return mixer_.group(ref.name); }

    AudioBackend& backend() { return *backend_; }
    AudioClipLibrary& clips() { return clips_; }
    // Reads the clip's headers now and lets the backend get ready to play it, so that a later
    // play costs its frame little (the music of a scene, prepared as it starts).
    void prepare(const AudioClip& clip);

    void setListener(Node* node) { listener_ = node; }
    Node* listener() const { return listener_.get(); }

    // Sources that have a voice playing or paused.
    std::size_t soundingSourceCount() const;

    void advance(float deltaTime) override;

private:
    friend class AudioSource;
    VoiceParams paramsFor(const AudioSource& source, float volumeScale) const;
    // Starts a voice for the source, or returns kNoVoice (with a warning, once per clip) when
    // the clip cannot be played.
    VoiceId startVoice(AudioSource& source, const AudioClip& clip, double offset,
                       float volumeScale);
    void refresh(AudioSource& source);
    // Drops the voices that have played out; true while the source still has one.
    bool reap(AudioSource& source);

    Engine& engine_;
    std::unique_ptr<AudioBackend> backend_;
    AudioMixer mixer_;
    AudioClipLibrary clips_;
    Ref<Node> listener_;
    std::vector<Ref<AudioSource>> sounding_;
};

// Adds the audio service to the engine, with the null backend unless another is given.
Audio& installAudio(Engine& engine, std::unique_ptr<AudioBackend> backend = nullptr);

} // namespace engine
