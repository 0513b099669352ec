#pragma once

// Engine-internal: a character controller's capsule swept through the world, without Bullet's
// headers.

#include "engine/core/Math.h"

#include <optional>

namespace engine {

class CharacterController;
class PhysicsWorld;

// A capsule sweep's first hit.
struct SweepHit {
    float distance = 0;
    vec3 normal{0};
    vec3 point{0};
};

// The controller's own way, which meets upright boxes by direct sums, or Bullet's general
// convex cast against everything, which the first must agree with.
enum class SweepMethod { Direct, General };

// The controller's capsule swept from one centre to another against what it walks into;
// nothing when the controller is not in the world.
std::optional<SweepHit> sweepController(PhysicsWorld& world, const CharacterController& controller,
                                        const vec3& from, const vec3& to, SweepMethod method);

} // namespace engine
