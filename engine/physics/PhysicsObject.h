#pragma once

// Engine-internal: one object of the physics world and what it stands for in the scene.

#include "engine/core/Math.h"
#include "engine/physics/ColliderShape.h"

#include <cstdint>
#include <memory>
#include <vector>

class btCollisionObject;
class btCollisionShape;
class btRigidBody;

namespace engine {

class Collider;
class Component;
class Node;

// What an object is to the simulation; it decides which pairs are looked at (see BulletWorld).
enum class ObjectKind {
    Static,        // a solid collider on a node without a rigid body
    Trigger,       // a trigger volume on a node without a rigid body
    MovingTrigger, // a trigger volume on a node with a rigid body
    Dynamic,       // a rigid body the simulation moves, with the solid colliders of its node
    Kinematic,     // a rigid body its node moves
    Controller,    // a character controller's capsule
};

inline bool isTriggerKind(ObjectKind kind) {
    return kind == ObjectKind::Trigger || kind == ObjectKind::MovingTrigger;
}

// The state of a rigid body as last handed to the simulation, to see what game code changed.
struct BodySettings {
    float mass = 1;
    float drag = 0;
    float angularDrag = 0;
    bool useGravity = true;
    bool isKinematic = false;
    vec3 angularFactor{1};
    vec3 centerOfMass{0};
    friend bool operator==(const BodySettings&, const BodySettings&) = default;
};

struct PhysicsObject {
    std::uint32_t id = 0; // creation order; pairs are sorted by it
    ObjectKind kind = ObjectKind::Static;
    Node* node = nullptr;
    Component* owner = nullptr; // the collider, the rigid body or the controller
    // A body's solid colliders, in the order of its compound's children; a collider's own object
    // has just that collider; a controller none.
    std::vector<Collider*> colliders;
    std::size_t index = 0; // in the world's list
    int layer = 0;
    bool alive = true;
    // The node's world stamp when its pose was last read, so that a collider nothing moved is
    // not read at all.
    std::uint64_t poseStamp = 0;

    std::unique_ptr<btCollisionShape> shape;
    std::vector<std::unique_ptr<btCollisionShape>> parts; // a compound's children
    std::unique_ptr<btCollisionObject> object;
    btRigidBody* body = nullptr; // `object` as a rigid body, for bodies and controllers

    // As last applied.
    vec3 position{0};
    quat rotation{1, 0, 0, 0};
    vec3 scale{1};
    std::vector<ColliderShape> shapes;
    BodySettings settings;
    int collisionGroup = 0;
    int collisionMask = 0;
};

} // namespace engine
