#pragma once

#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace engine {

// What a track of a clip drives: the local transform of a node below the animator (rotation as
// Euler degrees), or a value the renderer reads (a sprite frame, a colour's alpha).
enum class TrackProperty { Position, Rotation, Scale, SpriteFrame, Alpha };

const char* trackPropertyName(TrackProperty property);

// Keyframes of one property of one node, sampled at clip time. Values between keys are
// interpolated linearly, except sprite frames, which hold until the next key; before the first
// key and after the last the nearest key holds.
struct AnimationTrack {
    std::string target; // a child path below the animator's node; empty for the node itself
    TrackProperty property = TrackProperty::Position;
    int slot = 0; // the controller's output slot for this target and property
    std::vector<float> times;
    std::vector<vec3> values; // scalars (frame, alpha) in x

    vec3 sample(float clipTime) const;
};

} // namespace engine
