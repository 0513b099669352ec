#pragma once

// Engine-internal: the walking of a character controller's capsule, by sweeps through the
// physics world.

#include "engine/core/Math.h"
#include "engine/physics/CollisionFlags.h"

#include <optional>

namespace engine {

class BulletWorld;
class CharacterController;
struct PhysicsObject;
struct SweepHit;

// Collide and slide for each piece of a move: up (any rise asked for), sideways (sliding along
// what it meets; ground it can walk on lifts it, anything steeper stops it like a wall), and down
// (any fall). A walker held up sideways tries the piece again lifted by the step height, and
// keeps that when it gets further and lands on ground it can stand on; a walker that leaves the
// ground without falling is put back on it if the ground is within the step height. Long moves
// are cut into pieces no longer than the radius; each sweep covers its whole piece, so nothing
// is ever passed through.
class CharacterMotor {
public:
    CharacterMotor(BulletWorld& world, const PhysicsObject& capsule,
                   const CharacterController& controller);

    struct Result {
        vec3 center{0};
        CollisionFlags flags = CollisionFlags::None;
    };
    Result move(const vec3& center, const vec3& delta, bool wasGrounded) const;

private:
    struct Pass {
        vec3 position{0};
        CollisionFlags flags = CollisionFlags::None;
        bool ground = false;    // ended on ground it can stand on
        float groundHeight = 0; // where it touches that ground
    };

    // Where a sweep that hit leaves the capsule: the skin back along the motion, or off the
    // surface along its normal.
    enum class Skin { AlongMotion, AlongNormal };

    Pass piece(const vec3& start, const vec3& horizontal, float up, float down, float step) const;
    std::optional<SweepHit> advance(vec3& position, const vec3& motion, Skin skin) const;
    void slide(vec3& position, vec3 motion, CollisionFlags& flags) const;
    void descend(vec3& position, float amount, Pass& pass) const;
    bool standsOn(const vec3& center, const SweepHit& hit) const;
    bool walkable(const vec3& normal) const;

    BulletWorld& world_;
    const PhysicsObject& capsule_;
    float radius_;
    float skin_;
    float stepOffset_;
    float halfHeight_;
    float minGroundY_; // the cosine of the slope limit
};

} // namespace engine
