/*
 * Samples keyframe tracks by finding the two keys around a clip time and blending them, and names
 * track properties.
 */
#include "engine/animation/AnimationTrack.h"

#include <algorithm>

namespace engine {

const char* trackPropertyName(TrackProperty property) {
    switch (property) {
    case TrackProperty::Position:
        return "position";
    case TrackProperty::Rotation:
        return "rotation";
    case TrackProperty::Scale:
        return "scale";
    case TrackProperty::SpriteFrame:
        return "spriteFrame";
    case TrackProperty::Alpha:
        return "alpha";
    }
    return "?";
}

vec3 AnimationTrack::sample(float clipTime) const {
    if (times.empty()) {
        return vec3(0);
    }
    if (clipTime <= times.front()) {
        return values.front();
    }
    if (clipTime >= times.back()) {
        return values.back();
    }
    // The times must ascend. Both ends are handled above, so i has a key on each side: with times
    // 0, 1, 3 and clipTime 2, i is 2 and t is (2 - 1) / (3 - 1) = 0.5.
    const auto next = std::upper_bound(times.begin(), times.end(), clipTime);
    const auto i = static_cast<std::size_t>(next - times.begin());
    if (property == TrackProperty::SpriteFrame) {
        return values[i - 1];
    }
    const float t = (clipTime - times[i - 1]) / (times[i] - times[i - 1]);
    return glm::mix(values[i - 1], values[i], t);
}

} // namespace engine
