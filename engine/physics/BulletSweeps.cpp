#include "engine/physics/BulletWorld.h"

#include "engine/physics/BulletRecords.h"
#include "engine/physics/CapsuleBox.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"

#include <cmath>
#include <limits>

namespace engine {

using namespace bullet;

namespace {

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

// Bullet calls a sweep touching once the gap is below this.
constexpr float kSweepContact = 0.001f;
// The general sweep may call a capsule that passes this close touching.
constexpr float kSweepSlack = 0.002f;
// A box counts as upright when its axes are off the world's by no more than
// this.
constexpr float kUpright = 1e-5f;
// How far clear of a box the capsule must be for the simulation's own contact
// test to agree that it is clear, beyond any rounding of its own.
constexpr float kClearSlack = 1e-3f;

// A static box (or another walker's capsule) and the controller's capsule in the box's own
// frame, when the capsule's axis lies along one of the box's: then they meet by CapsuleBox's
// sums, not by the general test.
struct BoxFrame {
    const btTransform* transform;
    RoundedBox box;
    AxisCapsule capsule;
};

std::optional<BoxFrame> boxFrameOf(const btCollisionObject& object, const btCapsuleShape& capsule) {
    const btCollisionShape* shape = object.getCollisionShape();
    const int type = shape->getShapeType();
    if (type != BOX_SHAPE_PROXYTYPE && type != CAPSULE_SHAPE_PROXYTYPE) {
        return std::nullopt;
    }
    const btTransform& t = object.getWorldTransform();
    const btVector3 up = t.getBasis().getRow(1);
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(std::abs(up[i]) - 1) <= kUpright) {
            axis = i;
        } else if (std::abs(up[i]) > kUpright) {
            return std::nullopt;
        }
    }
    if (axis < 0) {
        return std::nullopt;
    }
    BoxFrame frame;
    frame.transform = &t;
    if (type == BOX_SHAPE_PROXYTYPE) {
        const auto& box = *static_cast<const btBoxShape*>(shape);
        frame.box.core = toEngine(box.getHalfExtentsWithoutMargin());
        frame.box.rounding = box.getMargin();
    } else {
        // Another walker's upright capsule is a box with no width, rounded by its radius.
        const auto& other = *static_cast<const btCapsuleShape*>(shape);
        if (other.getUpAxis() != 1 || axis != 1) {
            return std::nullopt;
        }
        frame.box.core = vec3(0, other.getHalfHeight(), 0);
        frame.box.rounding = other.getRadius();
    }
    frame.capsule.axis = axis;
    frame.capsule.halfLength = capsule.getHalfHeight();
    frame.capsule.radius = capsule.getRadius();
    return frame;
}

vec3 intoFrame(const btTransform& t, const btVector3& p) {
    return toEngine(t.invXform(p));
}

vec3 intoFrameDirection(const btTransform& t, const btVector3& d) {
    return toEngine(d * t.getBasis());
}

// Walks the broadphase over the swept capsule's bounds: upright boxes are met
// directly, all else through the simulation's own test for one object.
class SweepWalk final : public btBroadphaseRayCallback {
public:
    SweepWalk(SweepQuery& query, const btCapsuleShape& capsule, const btTransform& from,
              const btTransform& to)
        : query_(query), capsule_(capsule), from_(from), to_(to) {
        // Set up as the general sweep sets up its walk, so that the broadphase hands over the
        // same objects in the same order (the first of two equally near hits wins).
        const btVector3 motion = to.getOrigin() - from.getOrigin();
        const btVector3 direction = motion.fuzzyZero() ? btVector3(0, 0, 0) : motion.normalized();
        aimWalk(*this, direction, motion);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        if (query_.m_closestHitFraction == 0) {
            return false;
        }
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!query_.needsCollision(object->getBroadphaseHandle())) {
            return true;
        }
        const auto frame = boxFrameOf(*object, capsule_);
        if (!frame) {
            btCollisionWorld::objectQuerySingle(&capsule_, from_, to_, object,
                                                object->getCollisionShape(),
                                                object->getWorldTransform(), query_, 0);
            return true;
        }
        const btTransform& t = *frame->transform;
        const btVector3 motion = to_.getOrigin() - from_.getOrigin();
        const vec3 start = intoFrame(t, from_.getOrigin());
        const vec3 along = intoFrameDirection(t, motion);
        if (motion.x() == 0 && motion.z() == 0) {
            // Straight up or down (the rise and the fall of every move): the sums alone.
            const auto hit =
                sweepCapsuleBox(frame->box, frame->capsule, start, along, kSweepContact);
            if (hit && hit->fraction < query_.m_closestHitFraction) {
                btCollisionWorld::LocalConvexResult result(object, nullptr,
                                                           t.getBasis() * toBullet(hit->normal),
                                                           t * toBullet(hit->point), hit->fraction);
                query_.addSingleResult(result, true);
            }
            return true;
        }
        // Sideways, the sums only pass over the boxes the capsule comes nowhere near (with room
        // for the general test's own tolerance); one it may touch is swept the general way.
        // Along a wall the slide follows the contact's normal to the last bit, so that walkers
        // keep to the very paths they always took.
        RoundedBox grown = frame->box;
        grown.rounding += kSweepSlack;
        if (sweepCapsuleBox(grown, frame->capsule, start, along, 0)) {
            btCollisionWorld::objectQuerySingle(&capsule_, from_, to_, object,
                                                object->getCollisionShape(),
                                                object->getWorldTransform(), query_, 0);
        }
        return true;
    }

private:
    SweepQuery& query_;
    const btCapsuleShape& capsule_;
    const btTransform& from_;
    const btTransform& to_;
};

// Whether the capsule at `center` is at least `needed` from everything it would be tested
// against there, when that can be told without the simulation's contact test: false as soon as
// anything but an upright box or walker is near.
class ClearanceWalk final : public btBroadphaseAabbCallback {
public:
    ClearanceWalk(const PhysicsObject& self, LayerMask mask, const btCapsuleShape& capsule,
                  const btVector3& center, float needed)
        : self_(self), mask_(mask), capsule_(capsule), center_(center), needed_(needed) {}

    bool process(const btBroadphaseProxy* proxy) override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!clear || !blocksController(recordOf(object), self_, mask_)) {
            return true;
        }
        const auto frame = boxFrameOf(*object, capsule_);
        clear = frame && capsuleBoxDistance(frame->box, frame->capsule,
                                            intoFrame(*frame->transform, center_)) >= needed_;
        return clear;
    }

    bool clear = true;

private:
    const PhysicsObject& self_;
    LayerMask mask_;
    const btCapsuleShape& capsule_;
    btVector3 center_;
    float needed_;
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

std::optional<SweepHit> hitOf(const SweepQuery& query, const vec3& from, const vec3& to) {
    if (!query.hasHit()) {
        return std::nullopt;
    }
    SweepHit hit;
    hit.distance = query.m_closestHitFraction * glm::length(to - from);
    hit.normal = glm::normalize(toEngine(query.m_hitNormalWorld));
    hit.point = toEngine(query.m_hitPointWorld);
    return hit;
}

} // namespace

std::optional<SweepHit> BulletWorld::sweep(const PhysicsObject& controller, const vec3& from,
                                           const vec3& to) const {
    const btVector3 f = toBullet(from);
    const btVector3 t = toBullet(to);
    SweepQuery query(controller, layerCollisionMask(controller.layer), f, t);
    const auto& capsule = static_cast<const btCapsuleShape&>(*controller.shape);
    const btTransform start(btQuaternion::getIdentity(), f);
    const btTransform end(btQuaternion::getIdentity(), t);
    // The capsule never turns: its bounds about its centre are the same all along.
    btVector3 lo;
    btVector3 hi;
    capsule.getAabb(btTransform::getIdentity(), lo, hi);
    SweepWalk walk(query, capsule, start, end);
    broadphase_->rayTest(f, t, walk, lo, hi);
    return hitOf(query, from, to);
}

std::optional<SweepHit> BulletWorld::convexSweep(const PhysicsObject& controller, const vec3& from,
                                                 const vec3& to) const {
    const btVector3 f = toBullet(from);
    const btVector3 t = toBullet(to);
    SweepQuery query(controller, layerCollisionMask(controller.layer), f, t);
    const auto* shape = static_cast<const btConvexShape*>(controller.shape.get());
    dynamics_->convexSweepTest(shape, btTransform(btQuaternion::getIdentity(), f),
                               btTransform(btQuaternion::getIdentity(), t), query);
    return hitOf(query, from, to);
}

vec3 BulletWorld::penetration(const PhysicsObject& controller, const vec3& center,
                              float clearance) const {
    // Clear of everything by more than half the clearance: nothing to push. The
    // test below would say the same at many times the cost.
    btCollisionObject& object = *controller.object;
    const auto& capsule = static_cast<const btCapsuleShape&>(*controller.shape);
    btVector3 lo;
    btVector3 hi;
    capsule.getAabb(btTransform(btQuaternion::getIdentity(), toBullet(center)), lo, hi);
    ClearanceWalk walk(controller, layerCollisionMask(controller.layer), capsule, toBullet(center),
                       clearance * 0.5f + kClearSlack);
    broadphase_->aabbTest(lo, hi, walk);
    if (walk.clear) {
        return vec3(0);
    }
    vec3 push(0);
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

std::optional<SweepHit> sweepController(PhysicsWorld& world, const CharacterController& controller,
                                        const vec3& from, const vec3& to, SweepMethod method) {
    const BulletWorld& bullet = world.bullet();
    const PhysicsObject* capsule = bullet.objectOf(controller);
    if (!capsule) {
        return std::nullopt;
    }
    return method == SweepMethod::Direct ? bullet.sweep(*capsule, from, to)
                                         : bullet.convexSweep(*capsule, from, to);
}

} // namespace engine
