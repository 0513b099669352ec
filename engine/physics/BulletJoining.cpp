/*
 * Moves colliders, rigid bodies and character controllers into and out of the simulation, keeping
 * each component's world_ and object_ in step with the PhysicsObject that stands for it. A solid
 * collider other than a mesh becomes part of the body on its node when that body is in the world;
 * otherwise a collider owns an object of its own. Adding or removing a body therefore shifts
 * colliders between these two states. The drop calls release silently, and dropping a body leaves
 * its colliders out as well.
 */
#include "engine/physics/BulletWorld.h"

#include "engine/physics/BulletRecords.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace engine {

using namespace bullet;

namespace {

// The node's rigid body, when it is in the world (its solid colliders are then its shape).
RigidBody* bodyInWorld(const Node& node) {
    RigidBody* rb = node.getComponent<RigidBody>();
    return rb && rb->inWorld() ? rb : nullptr;
}

} // namespace

void BulletWorld::addCollider(Collider& c) {
    if (c.world_) {
        return;
    }
    Node& node = c.node();
    RigidBody* rb = bodyInWorld(node);
    const bool mesh = c.shape().kind == ColliderShape::Kind::Mesh;
    if (rb && !c.isTrigger && !mesh) {
        PhysicsObject& body = *rb->object_;
        c.world_ = this;
        c.object_ = &body;
        body.colliders.push_back(&c);
        rebuildBody(body);
        return;
    }
    // A trigger beside a body becomes a MovingTrigger, while a solid mesh collider is Static even
    // there, since it never joins the compound.
    const ObjectKind kind =
        c.isTrigger ? (rb ? ObjectKind::MovingTrigger : ObjectKind::Trigger) : ObjectKind::Static;
    PhysicsObject& o = create(kind, node, c);
    o.colliders = {&c};
    if (!buildColliderObject(o, c)) {
        // Nothing was built, so there is nothing to withdraw. The collider's world_ is still null,
        // which lets a later addCollider try again.
        release(o, true);
        return;
    }
    insert(o);
    c.world_ = this;
    c.object_ = &o;
}

void BulletWorld::detachFromBody(Collider& c) {
    PhysicsObject& body = *c.object_;
    c.world_ = nullptr;
    c.object_ = nullptr;
    std::erase(body.colliders, &c);
    rebuildBody(body);
}

void BulletWorld::removeCollider(Collider& c) {
    leaveCollider(c, false);
}

void BulletWorld::dropCollider(Collider& c) {
    leaveCollider(c, true);
}

void BulletWorld::leaveCollider(Collider& c, bool silently) {
    if (!c.object_) {
        return;
    }
    // An owner other than the collider means it is one part of a body, which must be rebuilt
    // without it rather than released.
    if (c.object_->owner != &c) {
        detachFromBody(c);
        return;
    }
    PhysicsObject& o = *c.object_;
    // Cleared before release, which may free the record and may run handlers; those already find
    // the collider out of the world.
    c.world_ = nullptr;
    c.object_ = nullptr;
    release(o, silently);
}

void BulletWorld::refreshTriggersOf(Node& node) {
    // A trigger volume on a node that gained or lost its body changes kind.
    for (Collider* c : node.getComponents<Collider>()) {
        if (c->isTrigger && c->world_ == this) {
            removeCollider(*c);
            if (c->isActiveAndEnabled()) {
                addCollider(*c);
            }
        }
    }
}

void BulletWorld::addBody(RigidBody& rb) {
    if (rb.world_) {
        return;
    }
    Node& node = rb.node();
    // The node's solid colliders stood alone until now; they become the body's shape.
    std::vector<Collider*> parts;
    for (Collider* c : node.getComponents<Collider>()) {
        if (c->world_ == this && !c->isTrigger && c->shape().kind != ColliderShape::Kind::Mesh) {
            PhysicsObject& own = *c->object_;
            c->world_ = nullptr;
            c->object_ = nullptr;
            release(own, false);
            parts.push_back(c);
        }
    }
    // Dynamic is provisional: buildBodyObject sets the final kind from isKinematic, and insert
    // derives the filters from it.
    PhysicsObject& o = create(ObjectKind::Dynamic, node, rb);
    o.colliders = parts;
    buildBodyObject(o, rb);
    insert(o);
    rb.world_ = this;
    rb.object_ = &o;
    for (Collider* c : parts) {
        c->world_ = this;
        c->object_ = &o;
    }
    // Must follow the setting of rb.world_ and rb.object_, because addCollider picks the trigger's
    // kind by whether the body is in the world.
    refreshTriggersOf(node);
}

void BulletWorld::removeBody(RigidBody& rb) {
    if (!rb.object_) {
        return;
    }
    PhysicsObject& o = *rb.object_;
    // A copy, because the record's list is cleared below and release may free the record itself.
    const std::vector<Collider*> parts = o.colliders;
    // The body has to be out before its colliders are added again, or addCollider would try to
    // join them to it.
    rb.world_ = nullptr;
    rb.object_ = nullptr;
    for (Collider* c : parts) {
        c->world_ = nullptr;
        c->object_ = nullptr;
    }
    o.colliders.clear();
    release(o, false);
    // Colliders still in play stand alone again.
    for (Collider* c : parts) {
        if (c->isActiveAndEnabled()) {
            addCollider(*c);
        }
    }
    refreshTriggersOf(rb.node());
}

void BulletWorld::dropBody(RigidBody& rb) {
    if (!rb.object_) {
        return;
    }
    PhysicsObject& o = *rb.object_;
    rb.world_ = nullptr;
    rb.object_ = nullptr;
    for (Collider* c : o.colliders) {
        c->world_ = nullptr;
        c->object_ = nullptr;
    }
    o.colliders.clear();
    release(o, true);
}

void BulletWorld::addController(CharacterController& cc) {
    if (cc.world_) {
        return;
    }
    PhysicsObject& o = create(ObjectKind::Controller, cc.node(), cc);
    buildControllerObject(o, cc);
    insert(o);
    cc.world_ = this;
    cc.object_ = &o;
}

void BulletWorld::removeController(CharacterController& cc) {
    leaveController(cc, false);
}

void BulletWorld::dropController(CharacterController& cc) {
    leaveController(cc, true);
}

void BulletWorld::leaveController(CharacterController& cc, bool silently) {
    if (!cc.object_) {
        return;
    }
    PhysicsObject& o = *cc.object_;
    cc.world_ = nullptr;
    cc.object_ = nullptr;
    release(o, silently);
}

} // namespace engine
