/*
 * Keeps one playback slot per entry of the clip list and moves each slot's time and blend weight
 * towards its target. The play, fade and stop calls only set up slot state; progress happens in
 * advanceAnimation, which also clears slots that have ended or faded out. Enabling registers the
 * component with the animation service, and disabling or destroying it withdraws it.
 */
#include "engine/animation/LegacyAnimation.h"

#include "engine/animation/Animation.h"
#include "engine/content/ContentError.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

#include <algorithm>

namespace engine {

// service_ is null until the first onEnable and onDisable does not clear it, so a component
// disabled earlier calls stopRunning a second time here.
LegacyAnimation::~LegacyAnimation() {
    if (service_) {
        service_->stopRunning(*this);
    }
}

// The first match wins, so of two clips with the same name the later one cannot be reached by
// name.
int LegacyAnimation::find(std::string_view name) const {
    for (std::size_t i = 0; i < clips.size(); ++i) {
        if (clips[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Resizes the slots before searching, so a result of 0 or more is a valid index into playback_ for
// the caller.
int LegacyAnimation::known(std::string_view name) {
    fit();
    const int index = find(name);
    if (index < 0 && std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
        warned_.emplace_back(name);
        log().warning("LegacyAnimation on " + node().path() + ": no clip " + inQuotes(name));
    }
    return index;
}

// The clip list is a field that content or code may change; playback follows it by position.
void LegacyAnimation::fit() {
    playback_.resize(clips.size());
}

bool LegacyAnimation::play(std::string_view name) {
    const int index = known(name);
    if (index < 0) {
        return false;
    }
    for (std::size_t i = 0; i < playback_.size(); ++i) {
        Playback& p = playback_[i];
        if (static_cast<int>(i) == index) {
            if (!p.playing) {
                p.time = 0;
            }
            // A clip caught in the middle of a fade keeps its time but jumps to full weight, and
            // its fade rate is cleared.
            p = {p.time, 1, 1, 0, true};
        } else {
            p = {};
        }
    }
    return true;
}

void LegacyAnimation::crossFade(std::string_view name, float fadeLength) {
    // Catches a zero length before the division below; a negative one also switches at once.
    if (fadeLength <= 0) {
        play(name);
        return;
    }
    const int index = known(name);
    if (index < 0) {
        return;
    }
    // The rate covers the whole range from 0 to 1. With a fade of 0.5 s it is 2 per second, so a
    // clip fading out from weight 0.4 is gone after 0.2 s.
    const float rate = 1 / fadeLength;
    for (std::size_t i = 0; i < playback_.size(); ++i) {
        Playback& p = playback_[i];
        if (static_cast<int>(i) == index) {
            // A clip still playing, even one fading out, keeps its time and weight and turns back
            // from there.
            if (!p.playing) {
                p = {0, 0, 0, 0, true};
            }
            p.targetWeight = 1;
            p.fadeRate = rate;
        } else if (p.playing) {
            p.targetWeight = 0;
            p.fadeRate = rate;
        }
    }
}

bool LegacyAnimation::isPlaying(std::string_view name) const {
    const int index = find(name);
    // A const query cannot resize the slots, so a clip added since the last resize has none yet
    // and counts as not playing.
    return index >= 0 && static_cast<std::size_t>(index) < playback_.size() &&
           playback_[static_cast<std::size_t>(index)].playing;
}

bool LegacyAnimation::isPlaying() const {
    return std::any_of(playback_.begin(), playback_.end(),
                       [](const Playback& p) { return p.playing; });
}

void LegacyAnimation::stop() {
    std::fill(playback_.begin(), playback_.end(), Playback{});
}

void LegacyAnimation::stop(std::string_view name) {
    const int index = known(name);
    if (index >= 0) {
        playback_[static_cast<std::size_t>(index)] = {};
    }
}

float LegacyAnimation::time(std::string_view name) const {
    const int index = find(name);
    return index >= 0 && static_cast<std::size_t>(index) < playback_.size()
               ? static_cast<float>(playback_[static_cast<std::size_t>(index)].time)
               : 0.0f;
}

float LegacyAnimation::weight(std::string_view name) const {
    const int index = find(name);
    return index >= 0 && static_cast<std::size_t>(index) < playback_.size()
               ? playback_[static_cast<std::size_t>(index)].weight
               : 0.0f;
}

void LegacyAnimation::onEnable() {
    service_ = &Animation::of(engine());
    service_->startRunning(*this);
    // Without a default clip, play would log an unknown name.
    if (playAutomatically && !clip.empty()) {
        play(clip);
    }
}

void LegacyAnimation::onDisable() {
    stop();
    if (service_) {
        service_->stopRunning(*this);
    }
}

void LegacyAnimation::advanceAnimation(float scaledDelta, float unscaledDelta) {
    fit();
    const float dt = updateMode == AnimationUpdateMode::UnscaledTime ? unscaledDelta : scaledDelta;
    for (std::size_t i = 0; i < playback_.size(); ++i) {
        Playback& p = playback_[i];
        if (!p.playing) {
            continue;
        }
        p.time += dt;
        // The clamp to the target stops overshoot: weight 0.9 at rate 2 with a step of 0.1 s would
        // give 1.1 and is held at 1. Fading out lands on exactly 0 in the same way.
        if (p.weight < p.targetWeight) {
            p.weight = std::min(p.targetWeight, p.weight + p.fadeRate * dt);
        } else if (p.weight > p.targetWeight) {
            p.weight = std::max(p.targetWeight, p.weight - p.fadeRate * dt);
        }
        const LegacyClip& c = clips[i];
        // The target is tested too, because a clip that has just begun fading in may still have
        // weight 0. Resetting the slot also clears its time, so a clip that has ended reports 0,
        // not its length.
        if ((p.targetWeight <= 0 && p.weight <= 0) || (!c.loop && p.time >= c.length)) {
            p = {};
        }
    }
}

} // namespace engine
