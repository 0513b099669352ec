#pragma once

#include "engine/core/Component.h"
#include "engine/physics/CollisionFlags.h"
#include "engine/reflect/Schema.h"

namespace engine {

class BulletWorld;
struct PhysicsObject;

// An upright capsule that walks: move() slides it along walls, lifts it over steps up to
// `stepOffset`, keeps it off slopes steeper than `slopeLimit` and keeps it on the ground while
// it walks down gentle ones. Gravity is the caller's: it is part of the delta. The capsule is
// also a collider that bodies, casts and trigger volumes see. The node is the capsule's owner:
// moving the node moves the capsule, and move() moves the node. Without a physics world, move()
// moves the node by the whole delta.
class CharacterController : public Component {
public:
    ~CharacterController() override;

    float radius = 0.5f;
    float height = 2; // end to end, caps included
    vec3 center{0};   // the capsule's centre in the node's own space
    float stepOffset = 0.3f;
    float slopeLimit = 45; // degrees from level ground
    // How far the capsule keeps from what it touches; contacts within it count as touching.
    float skinWidth = 0.08f;

    // Moves by `delta` (world space) as far as the world allows, and says which sides touched.
    CollisionFlags move(const vec3& delta);

    // What the last move found: ground underneath, and the speed it really moved at.
    bool isGrounded() const { return grounded_; }
    CollisionFlags collisionFlags() const { return flags_; }
    vec3 velocity() const { return velocity_; }
    bool inWorld() const { return object_ != nullptr; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    static void describe(Schema<CharacterController>& s);
    static void validate(const CharacterController& controller, std::vector<std::string>& faults);

private:
    friend class BulletWorld;
    friend class CharacterMotor;
    BulletWorld* world_ = nullptr;
    PhysicsObject* object_ = nullptr;
    bool grounded_ = false;
    CollisionFlags flags_ = CollisionFlags::None;
    vec3 velocity_{0};
};

} // namespace engine
