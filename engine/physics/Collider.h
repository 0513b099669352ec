#pragma once

#include "engine/core/Component.h"
#include "engine/core/StaticGeometry.h"
#include "engine/physics/ColliderShape.h"
#include "engine/reflect/Schema.h"

namespace engine {

class BulletWorld;
class RigidBody;
struct PhysicsObject;

// A shape of its node that the physics world sees. A solid collider on a node with a rigid body
// moves with that body; any other (and every trigger volume) follows its node, read each
// physics step. It joins the world when it becomes active and enabled and leaves when it stops
// being so. Without a physics world it does nothing. As static geometry (a solid collider with
// no rigid body) it is also what the navigation mesh is baked from.
class Collider : public Component, public StaticGeometry {
public:
    ~Collider() override;

    // A trigger volume reports what enters and leaves it and stops nothing.
    bool isTrigger = false;
    // The shape's centre in the node's own space.
    vec3 center{0};

    // The shape as the physics world builds it.
    virtual ColliderShape shape() const = 0;

    // Whether the collider is in a physics world now, and the rigid body it is part of.
    bool inWorld() const { return object_ != nullptr; }
    RigidBody* attachedRigidBody() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    void appendTriangles(std::vector<vec3>& vertices, std::vector<int>& indices) const override;

protected:
    template <class T> static void describeCollider(Schema<T>& s) {
        s.template field<&Collider::isTrigger>().template field<&Collider::center>();
    }
    // Whether the navigation bake should take this collider as ground or obstacle.
    bool isStaticGeometry() const;

private:
    friend class BulletWorld;
    BulletWorld* world_ = nullptr;
    PhysicsObject* object_ = nullptr; // its own object, or its body's
};

} // namespace engine
