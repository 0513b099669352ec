#include "engine/physics/BulletWorld.h"

#include "engine/physics/BulletRecords.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace engine {

using namespace bullet;

namespace {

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
        aimWalk(*this, direction, query.m_rayToWorld - query.m_rayFromWorld);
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

// A segment as the tree walk tests it against boxes: where it starts, and one over its extent
// on each axis (zero on an axis it does not move along).
struct Segment {
    btVector3 from;
    btVector3 inverse;
    bool flat[3];
};

Segment segmentOf(const btVector3& from, const btVector3& to) {
    Segment s{from, btVector3(0, 0, 0), {}};
    for (int i = 0; i < 3; ++i) {
        const float d = to[i] - from[i];
        s.flat[i] = std::abs(d) < 1e-12f;
        s.inverse[i] = s.flat[i] ? 0.0f : 1.0f / d;
    }
    return s;
}

// Whether the segment enters the box, a little grown against rounding, by `within` of its
// length.
bool entersBy(const Segment& s, const btVector3& lo, const btVector3& hi, float within) {
    constexpr float kGrow = 1e-4f;
    float enter = 0;
    float leave = 1;
    for (int i = 0; i < 3; ++i) {
        const float a = lo[i] - kGrow - s.from[i];
        const float b = hi[i] + kGrow - s.from[i];
        if (s.flat[i]) {
            if (a > 0 || b < 0) {
                return false;
            }
            continue;
        }
        const float near = a * s.inverse[i];
        const float far = b * s.inverse[i];
        enter = std::max(enter, std::min(near, far));
        leave = std::min(leave, std::max(near, far));
    }
    return enter <= leave && enter <= within;
}

// Walks the broadphase's trees along a ray in the order its own ray walk takes (both trees,
// each depth first, second child first), so that of two equally near hits the same one wins;
// but it passes over every branch that begins beyond the nearest hit found so far. The
// broadphase's own walk goes to the end of the ray whatever it has met, so in a crowded level
// a ray paid for every box along its whole length.
void walkNearestFirst(const btDbvtBroadphase& broadphase, RayQuery& query, RayWalk& walk) {
    const Segment segment = segmentOf(query.m_rayFromWorld, query.m_rayToWorld);
    // Deep enough for any tree the broadphase keeps balanced; a deeper one grows on the heap.
    std::array<const btDbvtNode*, 128> fixed;
    std::vector<const btDbvtNode*> spill;
    for (const btDbvt& tree : broadphase.m_sets) {
        if (!tree.m_root) {
            continue;
        }
        std::size_t depth = 0;
        fixed[depth++] = tree.m_root;
        while (depth > 0 || !spill.empty()) {
            const btDbvtNode* node = nullptr;
            if (!spill.empty()) {
                node = spill.back();
                spill.pop_back();
            } else {
                node = fixed[--depth];
            }
            if (query.m_closestHitFraction == 0) {
                return;
            }
            if (!entersBy(segment, node->volume.Mins(), node->volume.Maxs(),
                          query.m_closestHitFraction)) {
                continue;
            }
            if (node->isinternal()) {
                for (const btDbvtNode* child : node->childs) {
                    if (spill.empty() && depth < fixed.size()) {
                        fixed[depth++] = child;
                    } else {
                        spill.push_back(child);
                    }
                }
            } else {
                walk.process(static_cast<const btBroadphaseProxy*>(node->data));
            }
        }
    }
}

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

} // namespace

std::optional<RaycastHit> BulletWorld::raycast(const vec3& from, const vec3& to, LayerMask mask,
                                               bool includeTriggers,
                                               const PhysicsObject* ignore) const {
    const float length = glm::length(to - from);
    if (!(length > 0)) {
        return std::nullopt;
    }
    RayQuery query(toBullet(from), toBullet(to), mask, includeTriggers, ignore);
    RayWalk walk(query);
    walkNearestFirst(static_cast<const btDbvtBroadphase&>(*broadphase_), query, walk);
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

} // namespace engine
