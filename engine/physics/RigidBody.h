#pragma once

#include "engine/core/Component.h"
#include "engine/physics/ForceMode.h"
#include "engine/reflect/Schema.h"

namespace engine {

class BulletWorld;
struct PhysicsObject;

// Makes its node a body of the simulation, shaped by the solid colliders on the same node. A
// dynamic body is moved by gravity, forces and contacts and writes its pose back to the node
// after each physics step; a kinematic one follows its node (moved by game code) and pushes
// dynamic bodies aside. The fields may be changed at any time; the world picks the changes up at
// the next physics step. Without a physics world it does nothing.
class RigidBody : public Component {
public:
    ~RigidBody() override;

    float mass = 1; // kilograms
    float drag = 0; // per second; 0 keeps the speed, larger values slow the body down
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    bool freezeRotation = false; // all three axes
    bool freezeRotationX = false;
    bool freezeRotationY = false;
    bool freezeRotationZ = false;
    vec3 centerOfMass{0}; // in the node's own space

    vec3 velocity() const;
    void setVelocity(const vec3& velocity);
    vec3 angularVelocity() const; // radians per second, world axes
    void setAngularVelocity(const vec3& velocity);

    // A push through the centre of mass (see ForceMode), and a twist about it.
    void addForce(const vec3& force, ForceMode mode = ForceMode::Force);
    void addTorque(const vec3& torque, ForceMode mode = ForceMode::Force);

    // A body at rest for a while sleeps until something touches or pushes it.
    bool isSleeping() const;
    void wakeUp();
    bool inWorld() const { return object_ != nullptr; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    static void describe(Schema<RigidBody>& s);
    static void validate(const RigidBody& body, std::vector<std::string>& faults);

private:
    friend class BulletWorld;
    BulletWorld* world_ = nullptr;
    PhysicsObject* object_ = nullptr;
};

} // namespace engine
