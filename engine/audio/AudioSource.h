#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroupRef.h"
#include "engine/core/Component.h"
#include "engine/reflect/Schema.h"

#include <vector>

namespace engine {

class Audio;

// Plays a clip from its node. The fields are read every frame, so the game changes the sound
// by writing them (the pause menu sets `volume` to 0, the music player swaps `clip`); a clip
// changed while playing stops the old one. Playback keeps real time, also while the game is
// paused. A source that is disabled or whose node is deactivated stops.
class AudioSource : public Component {
public:
    AudioClip clip;
    bool playOnAwake = false; // play when enabled
    bool loop = false;
    float volume = 1.0f; // 0..1
    float pitch = 1.0f;  // playback rate
    bool mute = false;   // keeps playing, silently
    float spatialBlend = 0.0f;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    AudioMixerGroupRef outputGroup;

    static void describe(Schema<AudioSource>& s);

    // Plays `clip` from the start (from setTime's position if one was set while stopped),
    // restarting it if it was playing. Without a clip nothing plays.
    void play();
    // Stops the clip and every one-shot of this source; the position goes back to 0.
    void stop();
    void pause();
    void unPause();
    // Plays `oneShot` once over whatever the source is playing, at volume × `volumeScale`;
    // it leaves `clip` alone and ends by itself.
    void playOneShot(const AudioClip& oneShot, float volumeScale = 1.0f);

    // True while the clip or a one-shot of this source is sounding (a paused source is not); a
    // clip that does not loop stops by itself once it has played out.
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Seconds into the clip; 0 when it is not playing.
    float time() const;
    void setTime(float seconds);

    // Operations bound by name.
    void Play() { play(); }
    void Stop() { stop(); }
    void Pause() { pause(); }
    void UnPause() { unPause(); }

    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    friend class Audio;
    // The engine's audio service; nullptr (with a warning, once) when it has none.
    Audio* audio();
    void setAllPaused(bool paused);

    Audio* audio_ = nullptr;
    bool warnedNoAudio_ = false;
    VoiceId voice_ = kNoVoice;
    AudioClip voiceClip_; // the clip the voice plays, to notice `clip` being changed
    struct OneShot {
        VoiceId voice;
        float volumeScale;
    };
    std::vector<OneShot> oneShots_;
    bool paused_ = false;
    float startOffset_ = 0;
};

} // namespace engine
