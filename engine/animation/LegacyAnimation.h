#pragma once

#include "engine/animation/Animated.h"
#include "engine/animation/AnimationUpdateMode.h"
#include "engine/animation/LegacyClip.h"
#include "engine/core/Component.h"
#include "engine/reflect/Schema.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Animation;

// Simple clips without a state machine: one plays, or several blend while a cross-fade runs.
// A clip that does not loop stops at its end. With playAutomatically the clip named `clip`
// plays whenever the component becomes active and enabled; disabling it stops every clip.
// A clip name it does not hold logs a warning once per name and changes nothing.
class LegacyAnimation final : public Component, public Animated {
public:
    std::vector<LegacyClip> clips;
    std::string clip; // the default clip
    bool playAutomatically = true;
    AnimationUpdateMode updateMode = AnimationUpdateMode::ScaledTime;

    static void describe(Schema<LegacyAnimation>& s) {
        s.field<&LegacyAnimation::clips>()
            .field<&LegacyAnimation::clip>()
            .field<&LegacyAnimation::playAutomatically>()
            .field<&LegacyAnimation::updateMode>();
    }

    ~LegacyAnimation() override;

    // Plays the clip alone at full weight: one already playing goes on from where it is,
    // another starts from its beginning; every other clip stops. False for an unknown name.
    bool play(std::string_view name);
    bool play() { return play(clip); }
    // Fades the clip in over `fadeLength` seconds (from its beginning unless it is playing) and
    // every other playing clip out over the same time.
    void crossFade(std::string_view name, float fadeLength = 0.3f);
    // A clip fading out is still playing until its weight reaches 0.
    bool isPlaying(std::string_view name) const;
    bool isPlaying() const;
    void stop();
    void stop(std::string_view name);

    // Seconds the clip has played (counting on across loops) and its blend weight, 0 to 1.
    float time(std::string_view name) const;
    float weight(std::string_view name) const;

    void onEnable() override;
    void onDisable() override;
    void advanceAnimation(float scaledDelta, float unscaledDelta) override;

private:
    struct Playback {
        double time = 0;
        float weight = 0;
        float targetWeight = 0;
        float fadeRate = 0; // weight per second towards the target
        bool playing = false;
    };

    int find(std::string_view name) const;
    int known(std::string_view name);
    void fit();

    Animation* service_ = nullptr;
    std::vector<Playback> playback_; // one per clip
    std::vector<std::string> warned_;
};

} // namespace engine
