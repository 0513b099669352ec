#include "engine/physics/BulletWorld.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/MeshLibrary.h"
#include "engine/physics/RigidBody.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Two solid colliders closer than this touch (for collision handlers).
constexpr float kTouching = 0.005f;
// Shapes never get thinner than this, whatever the fields or the scale say.
constexpr float kMinExtent = 1e-3f;
constexpr float kMinMass = 1e-4f;
// A body the fields give no collider turns like a ball of this radius.
constexpr float kBareBodyRadius = 0.25f;

PhysicsObject* recordOf(const btCollisionObject* object) {
    return object ? static_cast<PhysicsObject*>(object->getUserPointer()) : nullptr;
}

const PhysicsObject* recordOf(const btBroadphaseProxy* proxy) {
    return recordOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

struct Pose {
    vec3 position;
    quat rotation;
    vec3 scale;
};

Pose worldPose(const Node& node) {
    if (!node.parent()) {
        return {node.localPosition(), node.localRotation(), node.localScale()};
    }
    return {node.position(), node.rotation(), node.lossyScale()};
}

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
    return std::clamp(1.0f - std::exp(-std::max(drag, 0.0f)), 0.0f, 0.999f);
}

Component* colliderOf(const PhysicsObject& object, int part) {
    if (object.colliders.empty()) {
        return object.owner;
    }
    return part >= 0 && static_cast<std::size_t>(part) < object.colliders.size()
               ? object.colliders[static_cast<std::size_t>(part)]
               : object.colliders.front();
}

vec3 velocityOf(const PhysicsObject& object) {
    return object.body ? toEngine(object.body->getLinearVelocity()) : vec3(0);
}

btTransform colliderTransform(const Pose& pose, const vec3& center) {
    return toBullet(pose.position + pose.rotation * (center * pose.scale), pose.rotation);
}

BodySettings settingsOf(const RigidBody& body) {
    BodySettings s;
    s.mass = std::max(body.mass, kMinMass);
    s.drag = body.drag;
    s.angularDrag = body.angularDrag;
    s.useGravity = body.useGravity;
    s.isKinematic = body.isKinematic;
    const bool all = body.freezeRotation;
    s.angularFactor =
        vec3(all || body.freezeRotationX ? 0.0f : 1.0f, all || body.freezeRotationY ? 0.0f : 1.0f,
             all || body.freezeRotationZ ? 0.0f : 1.0f);
    s.centerOfMass = body.centerOfMass;
    return s;
}

// The broadphase's rule on top of the groups: layers that do not meet, and the colliders of one
// node, which never touch each other.
class LayerFilter final : public btOverlapFilterCallback {
public:
    explicit LayerFilter(const std::array<LayerMask, 32>& matrix) : matrix_(matrix) {}

    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if ((p0->m_collisionFilterGroup & p1->m_collisionFilterMask) == 0 ||
            (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) == 0) {
            return false;
        }
        const PhysicsObject* a = recordOf(p0);
        const PhysicsObject* b = recordOf(p1);
        if (!a || !b) {
            return true;
        }
        return a->node != b->node &&
               containsLayer(matrix_[static_cast<std::size_t>(a->layer)], b->layer);
    }

private:
    const std::array<LayerMask, 32>& matrix_;
};

class RayQuery final : public btCollisionWorld::ClosestRayResultCallback {
public:
    RayQuery(const btVector3& from, const btVector3& to, LayerMask mask, bool triggers,
             const PhysicsObject* ignore)
        : ClosestRayResultCallback(from, to), mask_(mask), triggers_(triggers), ignore_(ignore) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const PhysicsObject* o = recordOf(proxy);
        return o && o->alive && o != ignore_ && containsLayer(mask_, o->layer) &&
               (triggers_ || !isTriggerKind(o->kind));
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorldSpace) override {
        // A collider the ray starts in or on is not in its way.
        if (result.m_hitFraction <= 0) {
            return m_closestHitFraction;
        }
        // A compound's child is named by the triangle index with no shape part.
        const auto* info = result.m_localShapeInfo;
        part = info && info->m_shapePart == -1 ? info->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    int part = -1;

private:
    LayerMask mask_;
    bool triggers_;
    const PhysicsObject* ignore_;
};

// A box met by a ray, worked out directly: most of a level is boxes, and the general convex
// test Bullet runs on them costs many times as much. Nothing when the ray starts inside.
std::optional<btCollisionWorld::LocalRayResult> rayIntoBox(const btCollisionObject& object,
                                                           const btBoxShape& box,
                                                           const btVector3& from,
                                                           const btVector3& to) {
    const btTransform& t = object.getWorldTransform();
    const btVector3 origin = t.invXform(from);
    const btVector3 direction = t.getBasis().transpose() * (to - from);
    const btVector3 half = box.getHalfExtentsWithMargin();
    float enter = -std::numeric_limits<float>::max();
    float leave = std::numeric_limits<float>::max();
    int axis = 0;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(direction[i]) < 1e-12f) {
            if (std::abs(origin[i]) > half[i]) {
                return std::nullopt;
            }
            continue;
        }
        float near = (-half[i] - origin[i]) / direction[i];
        float far = (half[i] - origin[i]) / direction[i];
        if (near > far) {
            std::swap(near, far);
        }
        if (near > enter) {
            enter = near;
            axis = i;
        }
        leave = std::min(leave, far);
    }
    if (enter > leave || enter <= 0 || enter > 1) {
        return std::nullopt;
    }
    btVector3 normal(0, 0, 0);
    normal[axis] = direction[axis] > 0 ? -1.0f : 1.0f;
    return btCollisionWorld::LocalRayResult(&object, nullptr, t.getBasis() * normal, enter);
}

// Walks the broadphase along a ray and tests what it passes, boxes directly.
class RayWalk final : public btBroadphaseRayCallback {
public:
    explicit RayWalk(RayQuery& query)
        : query_(query), from_(btQuaternion::getIdentity(), query.m_rayFromWorld),
          to_(btQuaternion::getIdentity(), query.m_rayToWorld) {
        btVector3 direction = query.m_rayToWorld - query.m_rayFromWorld;
        direction.normalize();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] =
                direction[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1.0f / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = direction.dot(query.m_rayToWorld - query.m_rayFromWorld);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        if (query_.m_closestHitFraction == 0) {
            return false;
        }
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!query_.needsCollision(object->getBroadphaseHandle())) {
            return true;
        }
        const btCollisionShape* shape = object->getCollisionShape();
        if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            auto result = rayIntoBox(*object, *static_cast<const btBoxShape*>(shape),
                                     query_.m_rayFromWorld, query_.m_rayToWorld);
            if (result && result->m_hitFraction < query_.m_closestHitFraction) {
                query_.addSingleResult(*result, true);
            }
        } else {
            btCollisionWorld::rayTestSingle(from_, to_, object, shape, object->getWorldTransform(),
                                            query_);
        }
        return true;
    }

private:
    RayQuery& query_;
    btTransform from_;
    btTransform to_;
};

// What a controller's capsule runs into: solid colliders of the layers it meets, other than
// itself and its own node's.
bool blocksController(const PhysicsObject* other, const PhysicsObject& self, LayerMask mask) {
    return other && other->alive && other != &self && other->node != self.node &&
           !isTriggerKind(other->kind) && containsLayer(mask, other->layer);
}

class SweepQuery final : public btCollisionWorld::ClosestConvexResultCallback {
public:
    SweepQuery(const PhysicsObject& self, LayerMask mask, const btVector3& from,
               const btVector3& to)
        : ClosestConvexResultCallback(from, to), self_(self), mask_(mask) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return blocksController(recordOf(proxy), self_, mask_);
    }

private:
    const PhysicsObject& self_;
    LayerMask mask_;
};

class PenetrationQuery final : public btCollisionWorld::ContactResultCallback {
public:
    PenetrationQuery(const PhysicsObject& self, LayerMask mask) : self_(self), mask_(mask) {
        deepest = std::numeric_limits<float>::max();
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return blocksController(recordOf(proxy), self_, mask_);
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int,
                             int, const btCollisionObjectWrapper*, int, int) override {
        const float distance = point.getDistance();
        if (distance < deepest) {
            deepest = distance;
            // The normal on the second object points towards the first.
            const bool selfFirst = wrap0->getCollisionObject() == self_.object.get();
            outwards = toEngine(point.m_normalWorldOnB) * (selfFirst ? 1.0f : -1.0f);
        }
        return 0;
    }

    float deepest;
    vec3 outwards{0};

private:
    const PhysicsObject& self_;
    LayerMask mask_;
};

class OverlapQuery final : public btCollisionWorld::ContactResultCallback {
public:
    OverlapQuery(const btCollisionObject& probe, LayerMask mask, bool triggers)
        : probe_(probe), mask_(mask), triggers_(triggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const PhysicsObject* o = recordOf(proxy);
        return o && o->alive && containsLayer(mask_, o->layer) &&
               (triggers_ || !isTriggerKind(o->kind));
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int,
                             int index0, const btCollisionObjectWrapper* wrap1, int,
                             int index1) override {
        if (point.getDistance() > 0) {
            return 0;
        }
        const bool probeFirst = wrap0->getCollisionObject() == &probe_;
        const PhysicsObject* o =
            recordOf(probeFirst ? wrap1->getCollisionObject() : wrap0->getCollisionObject());
        if (!o) {
            return 0;
        }
        Component* c = colliderOf(*o, o->body ? (probeFirst ? index1 : index0) : -1);
        if (std::find(found.begin(), found.end(), c) == found.end()) {
            found.push_back(c);
        }
        return 0;
    }

    std::vector<Component*> found;

private:
    const btCollisionObject& probe_;
    LayerMask mask_;
    bool triggers_;
};

class Waker final : public btBroadphaseAabbCallback {
public:
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (auto* body = btRigidBody::upcast(object); body && !body->isStaticOrKinematicObject()) {
            body->activate(true);
        }
        return true;
    }
};

} // namespace

BulletWorld::BulletWorld(Log& log, MeshLibrary& meshes) : log_(log), meshes_(meshes) {
    layerMatrix_.fill(kAllLayers);
    configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    filter_ = std::make_unique<LayerFilter>(layerMatrix_);
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    dynamics_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                          solver_.get(), configuration_.get());
    dynamics_->setGravity(btVector3(0, -9.81f, 0));
    // Bounds of things at rest are brought up to date when they are moved, not every step.
    dynamics_->setForceUpdateAllAabbs(false);
}

BulletWorld::~BulletWorld() {
    // The components stay (the scene may outlive the service in a test); they just forget.
    for (const auto& o : objects_) {
        switch (o->kind) {
        case ObjectKind::Static:
        case ObjectKind::Trigger:
        case ObjectKind::MovingTrigger:
            static_cast<Collider*>(o->owner)->world_ = nullptr;
            static_cast<Collider*>(o->owner)->object_ = nullptr;
            break;
        case ObjectKind::Dynamic:
        case ObjectKind::Kinematic:
            static_cast<RigidBody*>(o->owner)->world_ = nullptr;
            static_cast<RigidBody*>(o->owner)->object_ = nullptr;
            for (Collider* c : o->colliders) {
                c->world_ = nullptr;
                c->object_ = nullptr;
            }
            break;
        case ObjectKind::Controller:
            static_cast<CharacterController*>(o->owner)->world_ = nullptr;
            static_cast<CharacterController*>(o->owner)->object_ = nullptr;
            break;
        }
        withdraw(*o);
    }
    objects_.clear();
    released_.clear();
    dynamics_.reset();
    meshShapes_.clear();
}

// ---------------------------------------------------------------------------------------------
// Objects

PhysicsObject& BulletWorld::create(ObjectKind kind, Node& node, Component& owner) {
    auto made = std::make_unique<PhysicsObject>();
    made->id = nextId_++;
    made->kind = kind;
    made->node = &node;
    made->owner = &owner;
    made->index = objects_.size();
    objects_.push_back(std::move(made));
    return *objects_.back();
}

void BulletWorld::insert(PhysicsObject& o) {
    o.layer = o.node->layer();
    o.collisionGroup = groupOf(o.kind);
    o.collisionMask = maskOf(o.kind);
    o.object->setUserPointer(&o);
    if (o.body) {
        dynamics_->addRigidBody(o.body, o.collisionGroup, o.collisionMask);
    } else {
        dynamics_->addCollisionObject(o.object.get(), o.collisionGroup, o.collisionMask);
    }
}

void BulletWorld::withdraw(PhysicsObject& o) {
    if (!o.object) {
        return;
    }
    if (o.body) {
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
    if (!tracker_.delivering()) {
        released_.clear();
    }
}

std::unique_ptr<btCollisionShape> BulletWorld::makeShape(Collider& collider, const ColliderShape& s,
                                                         const vec3& scale, std::string& fault) {
    const vec3 k = glm::max(glm::abs(scale), vec3(kMinExtent));
    switch (s.kind) {
    case ColliderShape::Kind::Box: {
        const vec3 half = glm::max(glm::abs(s.size) * k * 0.5f, vec3(kMinExtent));
        auto box = std::make_unique<btBoxShape>(toBullet(half));
        box->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
        return box;
    }
    case ColliderShape::Kind::Sphere:
        return std::make_unique<btSphereShape>(
            std::max(std::abs(s.radius) * std::max({k.x, k.y, k.z}), kMinExtent));
    case ColliderShape::Kind::Capsule: {
        const int axis = std::clamp(s.axis, 0, 2);
        const float across = std::max(k[(axis + 1) % 3], k[(axis + 2) % 3]);
        const float r = std::max(std::abs(s.radius) * across, kMinExtent);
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
    o.parts.clear();
    o.shapes.clear();
    for (Collider* c : o.colliders) {
        const ColliderShape s = c->shape();
        std::string fault;
        auto part = makeShape(*c, s, pose.scale, fault);
        compound->addChildShape(btTransform(btQuaternion::getIdentity(),
                                            toBullet((s.center - st.centerOfMass) * pose.scale)),
                                part.get());
        o.parts.push_back(std::move(part));
        o.shapes.push_back(s);
    }
    const float mass = st.isKinematic ? 0.0f : st.mass;
    btVector3 inertia(0, 0, 0);
    if (!st.isKinematic) {
        if (o.parts.size() == 1) {
            o.parts.front()->calculateLocalInertia(mass, inertia);
        } else if (o.parts.empty()) {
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
        body->setCcdMotionThreshold(thinnest);
        body->setCcdSweptSphereRadius(thinnest * 0.5f);
    }
    if (!st.useGravity) {
        body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(btVector3(0, 0, 0));
    }
    body->setAngularFactor(toBullet(st.angularFactor));
    const btTransform t =
        toBullet(pose.position + pose.rotation * (st.centerOfMass * pose.scale), pose.rotation);
    body->setWorldTransform(t);
    body->setInterpolationWorldTransform(t);
    o.kind = st.isKinematic ? ObjectKind::Kinematic : ObjectKind::Dynamic;
    o.body = body.get();
    o.shape = std::move(compound);
    o.object = std::move(body);
    o.settings = st;
    o.scale = pose.scale;
    o.position = pose.position;
    o.rotation = pose.rotation;
}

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
void BulletWorld::rebuildBody(PhysicsObject& o) {
    RigidBody& rb = *static_cast<RigidBody*>(o.owner);
    btVector3 linear(0, 0, 0);
    btVector3 angular(0, 0, 0);
    const bool wasDynamic = o.body && o.kind == ObjectKind::Dynamic;
    if (o.body) {
        linear = o.body->getLinearVelocity();
        angular = o.body->getAngularVelocity();
        withdraw(o);
    }
    buildBodyObject(o, rb);
    if (wasDynamic && o.kind == ObjectKind::Dynamic) {
        o.body->setLinearVelocity(linear);
        o.body->setAngularVelocity(angular);
    }
    insert(o);
}

// ---------------------------------------------------------------------------------------------
// Joining and leaving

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
    const ObjectKind kind =
        c.isTrigger ? (rb ? ObjectKind::MovingTrigger : ObjectKind::Trigger) : ObjectKind::Static;
    PhysicsObject& o = create(kind, node, c);
    o.colliders = {&c};
    if (!buildColliderObject(o, c)) {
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
    if (c.object_->owner != &c) {
        detachFromBody(c);
        return;
    }
    PhysicsObject& o = *c.object_;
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
    refreshTriggersOf(node);
}

void BulletWorld::removeBody(RigidBody& rb) {
    if (!rb.object_) {
        return;
    }
    PhysicsObject& o = *rb.object_;
    const std::vector<Collider*> parts = o.colliders;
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

// ---------------------------------------------------------------------------------------------
// The step

void BulletWorld::syncCollider(PhysicsObject& o) {
    Collider& c = *static_cast<Collider*>(o.owner);
    // Bodies joining and leaving the node change the kinds of its colliders as they happen;
    // what is left to notice here is a trigger volume turned solid or the other way round.
    if (c.isTrigger != isTriggerKind(o.kind)) {
        reregister_.push_back(&c);
        return;
    }
    const ColliderShape shape = c.shape();
    const Pose pose = worldPose(*o.node);
    if (shape != o.shapes.front() || pose.scale != o.scale) {
        withdraw(o);
        if (!buildColliderObject(o, c)) {
            reregister_.push_back(&c);
            return;
        }
        insert(o);
        return;
    }
    if (o.layer != o.node->layer()) {
        withdraw(o);
        insert(o);
    }
    if (pose.position != o.position || pose.rotation != o.rotation) {
        const bool restsOthers = o.kind != ObjectKind::MovingTrigger;
        if (restsOthers) {
            wakeAround(*o.object);
        }
        o.object->setWorldTransform(colliderTransform(pose, o.shapes.front().center));
        dynamics_->updateSingleAabb(o.object.get());
        if (restsOthers) {
            wakeAround(*o.object);
        }
        o.position = pose.position;
        o.rotation = pose.rotation;
    }
}

void BulletWorld::syncBody(PhysicsObject& o) {
    RigidBody& rb = *static_cast<RigidBody*>(o.owner);
    for (Collider* c : o.colliders) {
        if (c->isTrigger) {
            reregister_.push_back(c);
        }
    }
    const Pose pose = worldPose(*o.node);
    bool changed =
        settingsOf(rb) != o.settings || pose.scale != o.scale || o.layer != o.node->layer();
    for (std::size_t i = 0; !changed && i < o.colliders.size(); ++i) {
        changed = o.colliders[i]->shape() != o.shapes[i];
    }
    if (changed) {
        rebuildBody(o);
        return;
    }
    if (pose.position == o.position && pose.rotation == o.rotation) {
        return;
    }
    // Game code moved the node: a kinematic body follows (Bullet derives its velocity from the
    // move), a dynamic one is put there.
    const btTransform t = toBullet(
        pose.position + pose.rotation * (o.settings.centerOfMass * pose.scale), pose.rotation);
    o.body->setWorldTransform(t);
    if (o.kind == ObjectKind::Dynamic) {
        o.body->setInterpolationWorldTransform(t);
        o.body->activate(true);
    }
    dynamics_->updateSingleAabb(o.object.get());
    o.position = pose.position;
    o.rotation = pose.rotation;
}

void BulletWorld::syncController(PhysicsObject& o) {
    auto& cc = *static_cast<CharacterController*>(o.owner);
    if (cc.radius != o.shapes.front().radius || cc.height != o.shapes.front().height ||
        o.layer != o.node->layer()) {
        refreshController(o);
        return;
    }
    const Pose pose = worldPose(*o.node);
    const vec3 center = pose.position + pose.rotation * cc.center;
    if (center != o.position) {
        placeController(o, center);
    }
}

void BulletWorld::writeBack(PhysicsObject& o) {
    if (!o.body->isActive()) {
        return;
    }
    const btTransform& t = o.body->getWorldTransform();
    const quat rotation = toEngine(t.getRotation());
    const vec3 position = toEngine(t.getOrigin()) - rotation * (o.settings.centerOfMass * o.scale);
    Node& node = *o.node;
    if (!node.parent()) {
        node.setLocalPosition(position);
        node.setLocalRotation(rotation);
        o.position = node.localPosition();
        o.rotation = node.localRotation();
    } else {
        node.setPosition(position);
        node.setRotation(rotation);
        o.position = node.position();
        o.rotation = node.rotation();
    }
}

void BulletWorld::step(float dt) {
    if (layersChanged_) {
        refilter();
    }
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        PhysicsObject& o = *objects_[i];
        switch (o.kind) {
        case ObjectKind::Static:
        case ObjectKind::Trigger:
        case ObjectKind::MovingTrigger:
            syncCollider(o);
            break;
        case ObjectKind::Dynamic:
        case ObjectKind::Kinematic:
            syncBody(o);
            break;
        case ObjectKind::Controller:
            syncController(o);
            break;
        }
    }
    // Colliders that changed kind go out and in again, after the loop: that adds and removes
    // objects.
    std::vector<Collider*> again;
    again.swap(reregister_);
    std::sort(again.begin(), again.end());
    again.erase(std::unique(again.begin(), again.end()), again.end());
    for (Collider* c : again) {
        removeCollider(*c);
        if (c->isActiveAndEnabled()) {
            addCollider(*c);
        }
    }

    dynamics_->stepSimulation(dt, 0);

    for (const auto& o : objects_) {
        if (o->kind == ObjectKind::Dynamic) {
            writeBack(*o);
        }
    }
    found_.clear();
    gatherContacts(found_);
    tracker_.update(found_);
    flushReleased();
}

void BulletWorld::gatherContacts(std::vector<FoundContact>& found) const {
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        PhysicsObject* a = recordOf(m->getBody0());
        PhysicsObject* b = recordOf(m->getBody1());
        if (!a || !b || !a->alive || !b->alive) {
            continue;
        }
        const bool trigger = isTriggerKind(a->kind) || isTriggerKind(b->kind);
        if (!trigger && a->kind != ObjectKind::Dynamic && b->kind != ObjectKind::Dynamic) {
            continue;
        }
        const float threshold = trigger ? 0.0f : kTouching;
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            if (p.getDistance() > threshold) {
                continue;
            }
            FoundContact f;
            f.a = a;
            f.b = b;
            f.trigger = trigger;
            f.point = toEngine((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
            f.normal = toEngine(p.m_normalWorldOnB);
            f.relativeVelocity = velocityOf(*a) - velocityOf(*b);
            f.colliderA = colliderOf(*a, a->body ? p.m_index0 : -1);
            f.colliderB = colliderOf(*b, b->body ? p.m_index1 : -1);
            found.push_back(f);
            break;
        }
    }
}

void BulletWorld::wakeAround(const btCollisionObject& object) {
    btVector3 lo;
    btVector3 hi;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
    const btVector3 slack(0.05f, 0.05f, 0.05f);
    Waker waker;
    broadphase_->aabbTest(lo - slack, hi + slack, waker);
}

// ---------------------------------------------------------------------------------------------
// Settings

void BulletWorld::setGravity(const vec3& g) {
    dynamics_->setGravity(toBullet(g));
    for (const auto& o : objects_) {
        if (o->kind == ObjectKind::Dynamic) {
            o->body->activate(true);
        }
    }
}

vec3 BulletWorld::gravity() const {
    return toEngine(dynamics_->getGravity());
}

void BulletWorld::setLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31 || layersCollide(a, b) == collide) {
        return;
    }
    const auto ua = static_cast<std::size_t>(a);
    const auto ub = static_cast<std::size_t>(b);
    if (collide) {
        layerMatrix_[ua] |= layerBit(b);
        layerMatrix_[ub] |= layerBit(a);
    } else {
        layerMatrix_[ua] &= ~layerBit(b);
        layerMatrix_[ub] &= ~layerBit(a);
    }
    // The broadphase decides pairs once; before the next step everything goes out and in again
    // so that it decides anew (once for any number of changes).
    layersChanged_ = true;
}

void BulletWorld::refilter() {
    layersChanged_ = false;
    for (const auto& o : objects_) {
        withdraw(*o);
        insert(*o);
        if (o->body && o->kind == ObjectKind::Dynamic) {
            o->body->activate(true);
        }
    }
}

bool BulletWorld::layersCollide(int a, int b) const {
    return a >= 0 && a < 32 && containsLayer(layerMatrix_[static_cast<std::size_t>(a)], b);
}

LayerMask BulletWorld::layerCollisionMask(int layer) const {
    return layer >= 0 && layer < 32 ? layerMatrix_[static_cast<std::size_t>(layer)] : 0;
}

// ---------------------------------------------------------------------------------------------
// Queries

std::optional<RaycastHit> BulletWorld::raycast(const vec3& from, const vec3& to, LayerMask mask,
                                               bool includeTriggers,
                                               const PhysicsObject* ignore) const {
    const float length = glm::length(to - from);
    if (!(length > 0)) {
        return std::nullopt;
    }
    RayQuery query(toBullet(from), toBullet(to), mask, includeTriggers, ignore);
    RayWalk walk(query);
    broadphase_->rayTest(query.m_rayFromWorld, query.m_rayToWorld, walk);
    if (!query.hasHit()) {
        return std::nullopt;
    }
    const PhysicsObject* o = recordOf(query.m_collisionObject);
    RaycastHit hit;
    hit.node = o->node;
    hit.collider = colliderOf(*o, o->body ? query.part : -1);
    hit.point = toEngine(query.m_hitPointWorld);
    hit.normal = glm::normalize(toEngine(query.m_hitNormalWorld));
    if (glm::dot(hit.normal, to - from) > 0) {
        hit.normal = -hit.normal;
    }
    hit.distance = query.m_closestHitFraction * length;
    return hit;
}

std::vector<Component*> BulletWorld::overlapSphere(const vec3& center, float radius, LayerMask mask,
                                                   bool includeTriggers) const {
    btSphereShape sphere(std::max(radius, kMinExtent));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBullet(center)));
    OverlapQuery query(probe, mask, includeTriggers);
    dynamics_->contactTest(&probe, query);
    return query.found;
}

std::optional<SweepHit> BulletWorld::sweep(const PhysicsObject& controller, const vec3& from,
                                           const vec3& to) const {
    const btVector3 f = toBullet(from);
    const btVector3 t = toBullet(to);
    SweepQuery query(controller, layerCollisionMask(controller.layer), f, t);
    const auto* shape = static_cast<const btConvexShape*>(controller.shape.get());
    dynamics_->convexSweepTest(shape, btTransform(btQuaternion::getIdentity(), f),
                               btTransform(btQuaternion::getIdentity(), t), query);
    if (!query.hasHit()) {
        return std::nullopt;
    }
    SweepHit hit;
    hit.distance = query.m_closestHitFraction * glm::length(to - from);
    hit.normal = glm::normalize(toEngine(query.m_hitNormalWorld));
    hit.point = toEngine(query.m_hitPointWorld);
    return hit;
}

vec3 BulletWorld::penetration(const PhysicsObject& controller, const vec3& center,
                              float clearance) const {
    vec3 push(0);
    btCollisionObject& object = *controller.object;
    const btTransform kept = object.getWorldTransform();
    for (int i = 0; i < 4; ++i) {
        object.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBullet(center + push)));
        PenetrationQuery query(controller, layerCollisionMask(controller.layer));
        query.m_closestDistanceThreshold = clearance;
        dynamics_->contactTest(&object, query);
        if (query.deepest >= clearance * 0.5f) {
            break;
        }
        push += query.outwards * (clearance - query.deepest);
    }
    object.setWorldTransform(kept);
    return push;
}

void BulletWorld::placeController(PhysicsObject& controller, const vec3& center) {
    controller.body->setWorldTransform(btTransform(btQuaternion::getIdentity(), toBullet(center)));
    dynamics_->updateSingleAabb(controller.object.get());
    controller.position = center;
}

void BulletWorld::refreshController(PhysicsObject& controller) {
    withdraw(controller);
    buildControllerObject(controller, *static_cast<CharacterController*>(controller.owner));
    insert(controller);
}

} // namespace engine
