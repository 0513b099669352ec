#include "engine/physics/TriggerDispatcher.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <optional>

namespace engine {

namespace {

bool isTrigger(const btCollisionObject& object) {
    return !object.hasContactResponse();
}

// Most trigger pairs have a sphere on one side (a sight or hearing range): against a sphere,
// a box or a capsule the answer is a closest point, with no search at all.
btVector3 closestOnBox(const btBoxShape& box, const btTransform& pose, const btVector3& point) {
    const btVector3 local = pose.invXform(point);
    const btVector3 half = box.getHalfExtentsWithMargin();
    const btVector3 clamped(std::clamp(local.x(), -half.x(), half.x()),
                            std::clamp(local.y(), -half.y(), half.y()),
                            std::clamp(local.z(), -half.z(), half.z()));
    return pose(clamped);
}

btVector3 closestOnSegment(const btVector3& from, const btVector3& to, const btVector3& point) {
    const btVector3 along = to - from;
    const btScalar length2 = along.length2();
    const btScalar t =
        length2 > 0 ? std::clamp((point - from).dot(along) / length2, btScalar(0), btScalar(1)) : 0;
    return from + along * t;
}

// Whether a sphere of `radius` around `centre` meets the shape; nullopt for shapes it does not
// know.
std::optional<bool> sphereMeets(const btVector3& centre, btScalar radius,
                                const btConvexShape& shape, const btTransform& pose) {
    switch (shape.getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE: {
        const btScalar reach = radius + static_cast<const btSphereShape&>(shape).getRadius();
        return centre.distance2(pose.getOrigin()) <= reach * reach;
    }
    case BOX_SHAPE_PROXYTYPE:
        return centre.distance2(closestOnBox(static_cast<const btBoxShape&>(shape), pose,
                                             centre)) <= radius * radius;
    case CAPSULE_SHAPE_PROXYTYPE: {
        const auto& capsule = static_cast<const btCapsuleShape&>(shape);
        btVector3 axis(0, 0, 0);
        axis[capsule.getUpAxis()] = capsule.getHalfHeight();
        const btVector3 from = pose(-axis);
        const btVector3 to = pose(axis);
        const btScalar reach = radius + capsule.getRadius();
        return centre.distance2(closestOnSegment(from, to, centre)) <= reach * reach;
    }
    default:
        return std::nullopt;
    }
}

} // namespace

bool convexShapesOverlap(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b,
                         const btTransform& poseB) {
    // The distance between the shapes' cores, without their margins: GJK alone, which stops as
    // soon as it knows the cores overlap. Depth (EPA) is only worked out when GJK fails.
    if (a.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        if (const auto meets = sphereMeets(
                poseA.getOrigin(), static_cast<const btSphereShape&>(a).getRadius(), b, poseB)) {
            return *meets;
        }
    }
    if (b.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        if (const auto meets = sphereMeets(
                poseB.getOrigin(), static_cast<const btSphereShape&>(b).getRadius(), a, poseA)) {
            return *meets;
        }
    }
    btGjkEpaSolver2::sResults result;
    const btVector3 guess = poseB.getOrigin() - poseA.getOrigin();
    if (btGjkEpaSolver2::Distance(&a, poseA, &b, poseB, guess, result)) {
        return result.distance <= a.getMargin() + b.getMargin();
    }
    if (result.status == btGjkEpaSolver2::sResults::Penetrating) {
        return true;
    }
    return btGjkEpaSolver2::Penetration(&a, poseA, &b, poseB, guess, result);
}

TriggerDispatcher::TriggerDispatcher(btCollisionConfiguration* configuration)
    : btCollisionDispatcher(configuration) {
    setNearCallback(&TriggerDispatcher::nearCallback);
}

void TriggerDispatcher::dispatchAllCollisionPairs(btOverlappingPairCache* pairs,
                                                  const btDispatcherInfo& info,
                                                  btDispatcher* dispatcher) {
    overlaps_.clear();
    btCollisionDispatcher::dispatchAllCollisionPairs(pairs, info, dispatcher);
}

void TriggerDispatcher::nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                     const btDispatcherInfo& info) {
    auto& self = static_cast<TriggerDispatcher&>(dispatcher);
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (!isTrigger(*a) && !isTrigger(*b)) {
        defaultNearCallback(pair, dispatcher, info);
        return;
    }
    if (!dispatcher.needsCollision(a, b)) {
        return;
    }
    // The broadphase drops a pair whose bounds have parted only some steps later; until then it
    // overlaps nothing, as the bounds say without a look at the shapes.
    if (!TestAabbAgainstAabb2(pair.m_pProxy0->m_aabbMin, pair.m_pProxy0->m_aabbMax,
                              pair.m_pProxy1->m_aabbMin, pair.m_pProxy1->m_aabbMax)) {
        self.forget(pair);
        return;
    }
    if (!self.testTriggerPair(*a, *b)) {
        defaultNearCallback(pair, dispatcher, info);
        return;
    }
    self.forget(pair);
}

void TriggerDispatcher::forget(btBroadphasePair& pair) {
    // A pair Bullet took before (a shape that changed) keeps no contact points of its own.
    if (pair.m_algorithm) {
        pair.m_algorithm->~btCollisionAlgorithm();
        freeCollisionAlgorithm(pair.m_algorithm);
        pair.m_algorithm = nullptr;
    }
}

TriggerDispatcher::Part TriggerDispatcher::partOf(const btConvexShape& shape,
                                                  const btTransform& pose, int index) {
    return Part{&shape, pose, index, {}, {}, false};
}

bool TriggerDispatcher::closedForm(const Part& a, const Part& b) {
    const auto known = [](const Part& p) {
        const int type = p.shape->getShapeType();
        return type == SPHERE_SHAPE_PROXYTYPE || type == BOX_SHAPE_PROXYTYPE ||
               type == CAPSULE_SHAPE_PROXYTYPE;
    };
    return (a.shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE && known(b)) ||
           (b.shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE && known(a));
}

void TriggerDispatcher::bound(Part& part) {
    if (!part.bounded) {
        part.shape->getAabb(part.pose, part.lo, part.hi);
        part.bounded = true;
    }
}

// The convex pieces of an object in world space; false when one is not convex.
bool TriggerDispatcher::partsOf(const btCollisionObject& object, std::vector<Part>& parts) {
    parts.clear();
    const btCollisionShape* shape = object.getCollisionShape();
    const btTransform& pose = object.getWorldTransform();
    if (shape->isConvex()) {
        // The broadphase has already found the object's box overlapping the other's.
        parts.push_back({static_cast<const btConvexShape*>(shape), pose, -1,
                         btVector3(-BT_LARGE_FLOAT, -BT_LARGE_FLOAT, -BT_LARGE_FLOAT),
                         btVector3(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), true});
        return true;
    }
    if (!shape->isCompound()) {
        return false;
    }
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    for (int i = 0; i < compound->getNumChildShapes(); ++i) {
        const btCollisionShape* child = compound->getChildShape(i);
        if (!child->isConvex()) {
            return false;
        }
        parts.push_back(partOf(*static_cast<const btConvexShape*>(child),
                               pose * compound->getChildTransform(i), i));
    }
    return true;
}

bool TriggerDispatcher::boxesOverlap(const Part& a, const Part& b) {
    return a.lo.x() <= b.hi.x() && b.lo.x() <= a.hi.x() && a.lo.y() <= b.hi.y() &&
           b.lo.y() <= a.hi.y() && a.lo.z() <= b.hi.z() && b.lo.z() <= a.hi.z();
}

bool TriggerDispatcher::testTriggerPair(const btCollisionObject& a, const btCollisionObject& b) {
    if (!partsOf(a, partsA_) || !partsOf(b, partsB_)) {
        return false;
    }
    for (Part& pa : partsA_) {
        for (Part& pb : partsB_) {
            // A sphere against a sphere, a box or a capsule is a closest point, cheaper than
            // the two parts' bounds would be; the rest first compare their bounds.
            bool maybe = closedForm(pa, pb);
            if (!maybe) {
                bound(pa);
                bound(pb);
                maybe = boxesOverlap(pa, pb);
            }
            if (maybe && convexShapesOverlap(*pa.shape, pa.pose, *pb.shape, pb.pose)) {
                overlaps_.push_back({&a, &b, pa.index, pb.index});
                return true;
            }
        }
    }
    return true;
}

} // namespace engine
