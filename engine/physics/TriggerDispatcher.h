#pragma once

// Engine-internal: the collision dispatcher of BulletWorld. A trigger volume only needs to know
// whether it overlaps what it meets, never where or how deeply; Bullet's own contact generation
// would work out the depth of every overlap, and a trigger is usually deep in what it meets
// (an NPC's sight sphere around its neighbours, a room volume around the floor), where that is
// the costliest thing it does. Pairs with a trigger on either side are therefore tested for
// overlap alone and kept in a list; all others go through Bullet as usual.

#include <btBulletCollisionCommon.h>

#include <vector>

namespace engine {

class TriggerDispatcher final : public btCollisionDispatcher {
public:
    // A trigger pair found overlapping in the last step; a part is the index of the child of a
    // compound shape that overlaps, or -1 for an object of one shape.
    struct Overlap {
        const btCollisionObject* a = nullptr;
        const btCollisionObject* b = nullptr;
        int partA = -1;
        int partB = -1;
    };

    explicit TriggerDispatcher(btCollisionConfiguration* configuration);

    void dispatchAllCollisionPairs(btOverlappingPairCache* pairs, const btDispatcherInfo& info,
                                   btDispatcher* dispatcher) override;

    const std::vector<Overlap>& triggerOverlaps() const { return overlaps_; }

private:
    static void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info);
    // Drops the contact points Bullet kept for a pair it took before.
    void forget(btBroadphasePair& pair);
    // False when a shape cannot be tested this way (a triangle mesh): Bullet takes the pair.
    bool testTriggerPair(const btCollisionObject& a, const btCollisionObject& b);

    std::vector<Overlap> overlaps_;
    // The convex pieces of the two objects under test, kept to spare an allocation a pair.
    struct Part {
        const btConvexShape* shape;
        btTransform pose;
        int index;
        btVector3 lo;
        btVector3 hi;
        bool bounded; // lo and hi are worked out, when a test needs them
    };
    static Part partOf(const btConvexShape& shape, const btTransform& pose, int index);
    static bool closedForm(const Part& a, const Part& b);
    static void bound(Part& part);
    static bool partsOf(const btCollisionObject& object, std::vector<Part>& parts);
    static bool boxesOverlap(const Part& a, const Part& b);
    std::vector<Part> partsA_;
    std::vector<Part> partsB_;
};

// Two convex shapes in these poses overlap or touch (margins included).
bool convexShapesOverlap(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b,
                         const btTransform& poseB);

} // namespace engine
