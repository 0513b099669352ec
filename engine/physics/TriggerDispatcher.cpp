#include "engine/physics/TriggerDispatcher.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

namespace engine {

namespace {

bool isTrigger(const btCollisionObject& object) {
    return !object.hasContactResponse();
}

} // namespace

bool convexShapesOverlap(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b,
                         const btTransform& poseB) {
    // The distance between the shapes' cores, without their margins: GJK alone, which stops as
    // soon as it knows the cores overlap. Depth (EPA) is only worked out when GJK fails.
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
    if (!self.testTriggerPair(*a, *b)) {
        defaultNearCallback(pair, dispatcher, info);
        return;
    }
    // A pair Bullet took before (a shape that changed) keeps no contact points of its own.
    if (pair.m_algorithm) {
        pair.m_algorithm->~btCollisionAlgorithm();
        dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
        pair.m_algorithm = nullptr;
    }
}

TriggerDispatcher::Part TriggerDispatcher::partOf(const btConvexShape& shape,
                                                  const btTransform& pose, int index) {
    Part part{&shape, pose, index, {}, {}};
    shape.getAabb(pose, part.lo, part.hi);
    return part;
}

// The convex pieces of an object in world space; false when one is not convex.
bool TriggerDispatcher::partsOf(const btCollisionObject& object, std::vector<Part>& parts) {
    parts.clear();
    const btCollisionShape* shape = object.getCollisionShape();
    const btTransform& pose = object.getWorldTransform();
    if (shape->isConvex()) {
        parts.push_back(partOf(*static_cast<const btConvexShape*>(shape), pose, -1));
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
    for (const Part& pa : partsA_) {
        for (const Part& pb : partsB_) {
            if (boxesOverlap(pa, pb) &&
                convexShapesOverlap(*pa.shape, pa.pose, *pb.shape, pb.pose)) {
                overlaps_.push_back({&a, &b, pa.index, pb.index});
                return true;
            }
        }
    }
    return true;
}

} // namespace engine
