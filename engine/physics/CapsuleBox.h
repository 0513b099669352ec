#pragma once

// Engine-internal: an upright capsule against a box, worked out directly. Most of a level is
// boxes, and the controller's capsule meets them several times a move; the general convex
// sweep costs many times as much. Everything here is in the box's own frame, where the box is
// centred at the origin and the capsule's axis lies along one of the box's axes.

#include "engine/core/Math.h"

#include <optional>

namespace engine {

// A box as the simulation sees it: a core box grown by a rounding radius (its margin), so its
// edges and corners are round.
struct RoundedBox {
    vec3 core{0.5f};
    float rounding = 0;
};

// A capsule whose segment runs along `axis` (0, 1, 2), `halfLength` each way from its centre.
struct AxisCapsule {
    int axis = 1;
    float halfLength = 0;
    float radius = 0;
};

struct CapsuleBoxContact {
    float fraction = 0; // of the motion, 0 to 1
    vec3 normal{0};     // off the box's surface, towards the capsule
    vec3 point{0};      // on the box's surface
};

// How far the capsule centred at `center` is from the box (negative: how deep it is in).
float capsuleBoxDistance(const RoundedBox& box, const AxisCapsule& capsule, const vec3& center);

// The first touch of the capsule moved from `from` by `motion`. A capsule already touching
// (within `contact`) touches at once if it moves in, and not at all if it moves along or away.
std::optional<CapsuleBoxContact> sweepCapsuleBox(const RoundedBox& box, const AxisCapsule& capsule,
                                                 const vec3& from, const vec3& motion,
                                                 float contact);

} // namespace engine
