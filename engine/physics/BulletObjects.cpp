/*
 * Creates, fills, inserts and releases the records behind the physics components, and builds their
 * Bullet shapes and bodies. A record enters objects_ through create, is filled by one of the build
 * functions and only then inserted, since insert needs its final kind and its Bullet object.
 * Release reverses this and parks the record in released_ until the tracker has stopped
 * delivering. Colliders using the same triangle mesh share one tree through meshShapes_.
 */
#include "engine/physics/BulletWorld.h"

#include "engine/core/Log.h"
#include "engine/physics/BulletRecords.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/MeshLibrary.h"
#include "engine/physics/RigidBody.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include <algorithm>
#include <cmath>

namespace engine {

using namespace bullet;

namespace {

// A body the fields give no collider turns like a ball of this radius.
constexpr float kBareBodyRadius = 0.25f;

int groupOf(ObjectKind kind) {
    switch (kind) {
    case ObjectKind::Static:
        return collisionGroup::kStatic;
    case ObjectKind::Trigger:
        return collisionGroup::kTrigger;
    case ObjectKind::MovingTrigger:
        return collisionGroup::kMovingTrigger;
    case ObjectKind::Dynamic:
        return collisionGroup::kDynamic;
    case ObjectKind::Kinematic:
    case ObjectKind::Controller:
        return collisionGroup::kKinematic;
    }
    return 0;
}

// Bullet's default filter pairs two objects only if each one's mask holds the other's group.
// Static and Kinematic therefore never pair, and a Dynamic body, though it accepts everything,
// meets a Static one because kDynamic is in the Static mask.
int maskOf(ObjectKind kind) {
    using namespace collisionGroup;
    switch (kind) {
    case ObjectKind::Static:
        return kDynamic | kMovingTrigger | kExternal;
    case ObjectKind::Trigger:
        return kDynamic | kKinematic | kMovingTrigger | kExternal;
    case ObjectKind::Kinematic:
    case ObjectKind::Controller:
        return kDynamic | kTrigger | kMovingTrigger | kExternal;
    case ObjectKind::Dynamic:
    case ObjectKind::MovingTrigger:
        return btBroadphaseProxy::AllFilter;
    }
    return 0;
}

// Bullet loses speed by a fraction per second; drag is read as a rate of loss.
float dampingOf(float drag) {
    // Bullet scales speed by (1 - damping) to the power of the time step, so this makes it decay
    // as exp(-drag * t). A drag of 1 gives about 0.632; negative drag counts as 0, and the cap of
    // 0.999 is reached at a drag of about 6.9.
    return std::clamp(1.0f - std::exp(-std::max(drag, 0.0f)), 0.0f, 0.999f);
}

} // namespace

PhysicsObject& BulletWorld::create(ObjectKind kind, Node& node, Component& owner) {
    auto made = std::make_unique<PhysicsObject>();
    made->id = nextId_++;
    made->kind = kind;
    made->node = &node;
    made->owner = &owner;
    // The record's own slot, which lets release remove it without a search. Records are held by
    // pointer, so references to them survive growth of the vector.
    made->index = objects_.size();
    objects_.push_back(std::move(made));
    return *objects_.back();
}

// A collider that is part of a body yields the body's record, as the search covers both owners and
// collider lists.
const PhysicsObject* BulletWorld::objectOf(const Component& owner) const {
    for (const auto& o : objects_) {
        if (o->owner == &owner ||
            std::find(o->colliders.begin(), o->colliders.end(), &owner) != o->colliders.end()) {
            return o.get();
        }
    }
    return nullptr;
}

void BulletWorld::insert(PhysicsObject& o) {
    o.layer = o.node->layer();
    o.collisionGroup = groupOf(o.kind);
    o.collisionMask = maskOf(o.kind);
    // recordOf relies on this pointer to get from a Bullet object back to its record.
    o.object->setUserPointer(&o);
    if (o.kind == ObjectKind::Dynamic) {
        dynamicObjects_.push_back(&o);
    }
    if (o.body) {
        dynamics_->addRigidBody(o.body, o.collisionGroup, o.collisionMask);
    } else {
        dynamics_->addCollisionObject(o.object.get(), o.collisionGroup, o.collisionMask);
    }
}

// Takes the object out of the simulation but keeps the record, so that rebuildBody can insert a
// new body under it. A record whose build failed has no object and is left alone.
void BulletWorld::withdraw(PhysicsObject& o) {
    if (!o.object) {
        return;
    }
    if (o.body) {
        std::erase(dynamicObjects_, &o);
        dynamics_->removeRigidBody(o.body);
    } else {
        dynamics_->removeCollisionObject(o.object.get());
    }
}

void BulletWorld::release(PhysicsObject& o, bool silently) {
    if (!o.alive) {
        return;
    }
    // Out of the simulation first, so that what the handlers cast no longer meets it.
    o.alive = false;
    if (!silently && o.object && (o.kind == ObjectKind::Static || o.kind == ObjectKind::Trigger)) {
        wakeAround(*o.object);
    }
    withdraw(o);
    const std::size_t i = o.index;
    std::unique_ptr<PhysicsObject> owned = std::move(objects_[i]);
    // The last record fills the gap: with five records and i = 1, record 4 moves to slot 1 and its
    // index becomes 1. When i is already last, its slot is empty after the move above and must not
    // be dereferenced.
    if (i + 1 != objects_.size()) {
        objects_[i] = std::move(objects_.back());
        objects_[i]->index = i;
    }
    objects_.pop_back();
    released_.push_back(std::move(owned));
    if (silently) {
        tracker_.forgetSilently(o);
    } else {
        tracker_.forget(o);
    }
    flushReleased();
}

void BulletWorld::flushReleased() {
    // During a delivery the tracker may still refer to released records, so they stay until a
    // later call finds it idle.
    if (!tracker_.delivering()) {
        released_.clear();
    }
}

// Gives the shape about its own centre; callers apply the collider's centre offset. A null result
// means the mesh gave no triangles, with the reason left in fault, or the kind is unknown.
std::unique_ptr<btCollisionShape> BulletWorld::makeShape(Collider& collider, const ColliderShape& s,
                                                         const vec3& scale, std::string& fault) {
    // Mirrored scales count as positive, and a zero scale still leaves some thickness.
    const vec3 k = glm::max(glm::abs(scale), vec3(kMinExtent));
    switch (s.kind) {
    case ColliderShape::Kind::Box: {
        const vec3 half = glm::max(glm::abs(s.size) * k * 0.5f, vec3(kMinExtent));
        auto box = std::make_unique<btBoxShape>(toBullet(half));
        // The margin lies inside the box, so the outer size is unchanged. It shrinks with thin
        // boxes: a smallest half extent of 0.1 gives 0.02, and from 0.2 upwards it stays at 0.04.
        box->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
        return box;
    }
    case ColliderShape::Kind::Sphere:
        // A sphere cannot be stretched unevenly, so the largest axis scale sets its radius.
        return std::make_unique<btSphereShape>(
            std::max(std::abs(s.radius) * std::max({k.x, k.y, k.z}), kMinExtent));
    case ColliderShape::Kind::Capsule: {
        const int axis = std::clamp(s.axis, 0, 2);
        const float across = std::max(k[(axis + 1) % 3], k[(axis + 2) % 3]);
        const float r = std::max(std::abs(s.radius) * across, kMinExtent);
        // The height includes both caps, while Bullet wants the cylinder alone. At scale 1, radius
        // 0.5 and height 2 leave a cylinder of 1; height 0.8 would leave -0.2 and becomes 0, a
        // plain ball.
        const float cylinder = std::max(std::abs(s.height) * k[axis] - 2 * r, 0.0f);
        if (axis == 0) {
            return std::make_unique<btCapsuleShapeX>(r, cylinder);
        }
        if (axis == 2) {
            return std::make_unique<btCapsuleShapeZ>(r, cylinder);
        }
        return std::make_unique<btCapsuleShape>(r, cylinder);
    }
    case ColliderShape::Kind::Mesh: {
        auto mesh = static_cast<MeshCollider&>(collider).triangles(fault);
        if (!mesh) {
            return nullptr;
        }
        // The first collider to use a mesh builds its tree here; later ones find it ready.
        MeshShape& shared = meshShapes_[mesh.get()];
        if (!shared.shape) {
            shared.mesh = mesh;
            // Bullet reads the arrays in place and never writes them.
            shared.arrays = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(mesh->triangleCount()), const_cast<int*>(mesh->indices.data()),
                static_cast<int>(3 * sizeof(int)), static_cast<int>(mesh->vertices.size()),
                const_cast<btScalar*>(&mesh->vertices.front().x), static_cast<int>(sizeof(vec3)));
            shared.shape = std::make_unique<btBvhTriangleMeshShape>(shared.arrays.get(), true);
        }
        // Scale is applied in this wrapper, so one tree serves colliders of different sizes.
        return std::make_unique<btScaledBvhTriangleMeshShape>(shared.shape.get(), toBullet(k));
    }
    }
    return nullptr;
}

bool BulletWorld::buildColliderObject(PhysicsObject& o, Collider& collider) {
    const Pose pose = worldPose(*o.node);
    const ColliderShape s = collider.shape();
    std::string fault;
    auto shape = makeShape(collider, s, pose.scale, fault);
    if (!shape) {
        log_.warning(collider.type().name() + " on " + o.node->path() +
                     " stays out of physics: " + fault);
        return false;
    }
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(shape.get());
    // Triggers report overlaps without pushing anything. A moving one is never allowed to sleep,
    // because Bullet skips a pair in which neither object is active.
    switch (o.kind) {
    case ObjectKind::Trigger:
        object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
        object->setActivationState(ISLAND_SLEEPING);
        break;
    case ObjectKind::MovingTrigger:
        object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
        object->setActivationState(DISABLE_DEACTIVATION);
        break;
    default:
        object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        object->setActivationState(ISLAND_SLEEPING);
        break;
    }
    const btTransform t = colliderTransform(pose, s.center);
    object->setWorldTransform(t);
    object->setInterpolationWorldTransform(t);
    o.shape = std::move(shape);
    o.object = std::move(object);
    o.body = nullptr;
    o.shapes = {s};
    o.scale = pose.scale;
    o.position = pose.position;
    o.rotation = pose.rotation;
    return true;
}

void BulletWorld::buildBodyObject(PhysicsObject& o, RigidBody& rb) {
    const Pose pose = worldPose(*o.node);
    const BodySettings st = settingsOf(rb);
    auto compound = std::make_unique<btCompoundShape>();
    // The old compound still points at these parts, so a body being rebuilt must already be out of
    // the simulation; rebuildBody withdraws it first.
    o.parts.clear();
    o.shapes.clear();
    for (Collider* c : o.colliders) {
        const ColliderShape s = c->shape();
        std::string fault;
        auto part = makeShape(*c, s, pose.scale, fault);
        // Bullet puts a body's origin at its centre of mass, so parts are placed relative to that.
        // With a centre at y = 1, a centre of mass at y = 0.5 and scale 2, the part sits at y = 1
        // in the body.
        compound->addChildShape(btTransform(btQuaternion::getIdentity(),
                                            toBullet((s.center - st.centerOfMass) * pose.scale)),
                                part.get());
        o.parts.push_back(std::move(part));
        o.shapes.push_back(s);
    }
    const float mass = st.isKinematic ? 0.0f : st.mass;
    btVector3 inertia(0, 0, 0);
    if (!st.isKinematic) {
        // A single part gives the inertia of its real form, whereas a compound only estimates it
        // from its bounding box.
        if (o.parts.size() == 1) {
            o.parts.front()->calculateLocalInertia(mass, inertia);
        } else if (o.parts.empty()) {
            // The solid ball formula: a mass of 2 gives 0.4 * 2 * 0.0625 = 0.05. Zero inertia
            // would make Bullet refuse to turn the body at all.
            const float i = 0.4f * mass * kBareBodyRadius * kBareBodyRadius;
            inertia.setValue(i, i, i);
        } else {
            compound->calculateLocalInertia(mass, inertia);
        }
    }
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, compound.get(), inertia);
    info.m_linearDamping = dampingOf(st.drag);
    info.m_angularDamping = dampingOf(st.angularDrag);
    auto body = std::make_unique<btRigidBody>(info);
    if (st.isKinematic) {
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setActivationState(DISABLE_DEACTIVATION);
    } else if (!o.parts.empty()) {
        // Fast small bodies (arrows) are swept between steps rather than tunnelling.
        btVector3 lo;
        btVector3 hi;
        compound->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 half = (hi - lo) * 0.5f;
        const float thinnest = std::min({half.x(), half.y(), half.z()});
        // Sweeping starts once a step moves the body further than its thinnest half extent: at
        // 0.05 the threshold is 0.05 and the swept ball's radius 0.025.
        body->setCcdMotionThreshold(thinnest);
        body->setCcdSweptSphereRadius(thinnest * 0.5f);
    }
    if (!st.useGravity) {
        // Without the flag, addRigidBody would overwrite the zero gravity with the world's.
        body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(btVector3(0, 0, 0));
    }
    body->setAngularFactor(toBullet(st.angularFactor));
    const btTransform t =
        toBullet(pose.position + pose.rotation * (st.centerOfMass * pose.scale), pose.rotation);
    body->setWorldTransform(t);
    body->setInterpolationWorldTransform(t);
    // Replaces the kind given to create, so insert must come after this.
    o.kind = st.isKinematic ? ObjectKind::Kinematic : ObjectKind::Dynamic;
    o.body = body.get();
    o.shape = std::move(compound);
    o.object = std::move(body);
    o.settings = st;
    o.scale = pose.scale;
    // The node's position, not the body's origin, which is shifted by the centre of mass.
    o.position = pose.position;
    o.rotation = pose.rotation;
}

// The capsule stays upright and ignores the node's scale; the node's rotation only turns the
// offset of its centre. Radius 0.5 and height 1.8 give a cylinder of 0.8, and a height below twice
// the radius gives a ball. Unlike the other builders, this one stores the capsule's centre as the
// record's position.
void BulletWorld::buildControllerObject(PhysicsObject& o, CharacterController& cc) {
    const float r = std::max(cc.radius, kMinExtent);
    const float h = std::max(cc.height, 2 * r);
    auto shape = std::make_unique<btCapsuleShape>(r, h - 2 * r);
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape.get());
    auto body = std::make_unique<btRigidBody>(info);
    body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    body->setActivationState(DISABLE_DEACTIVATION);
    const Pose pose = worldPose(*o.node);
    const vec3 center = pose.position + pose.rotation * cc.center;
    const btTransform t(btQuaternion::getIdentity(), toBullet(center));
    body->setWorldTransform(t);
    body->setInterpolationWorldTransform(t);
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.radius = cc.radius;
    s.height = cc.height;
    o.shapes = {s};
    o.body = body.get();
    o.shape = std::move(shape);
    o.object = std::move(body);
    o.position = center;
}

// Any change to a body's make-up is a rebuild: rare, and simpler to get right than each case.
// The new body goes on as the old one would have: at its speed, and with the pushes and twists
// game code gave it since the last step still to come, for a body is often pushed in the frame
// it is made or changed (an arrow is made, weighed and shot at once).
void BulletWorld::rebuildBody(PhysicsObject& o) {
    // Valid only for records owned by a RigidBody, which is what both callers pass.
    RigidBody& rb = *static_cast<RigidBody*>(o.owner);
    btVector3 linear(0, 0, 0);
    btVector3 angular(0, 0, 0);
    btVector3 force(0, 0, 0);
    btVector3 torque(0, 0, 0);
    // Read now, because buildBodyObject overwrites the kind.
    const bool wasDynamic = o.body && o.kind == ObjectKind::Dynamic;
    if (o.body) {
        linear = o.body->getLinearVelocity();
        angular = o.body->getAngularVelocity();
        force = o.body->getTotalForce();
        torque = o.body->getTotalTorque();
        withdraw(o);
    }
    buildBodyObject(o, rb);
    if (wasDynamic && o.kind == ObjectKind::Dynamic) {
        o.body->setLinearVelocity(linear);
        o.body->setAngularVelocity(angular);
        // Carried over as a force, not as a change of speed, so it acts on the new mass: doubling
        // the mass before the next step halves the acceleration it gives.
        o.body->applyCentralForce(force);
        o.body->applyTorque(torque);
    }
    insert(o);
}

} // namespace engine
