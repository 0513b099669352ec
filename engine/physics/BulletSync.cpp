#include "engine/physics/BulletWorld.h"

#include "engine/physics/BulletRecords.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

#include <algorithm>

namespace engine {

using namespace bullet;

namespace {

// Two solid colliders closer than this touch (for collision handlers).
constexpr float kTouching = 0.005f;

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

// The objects, the nodes and components they stand for and their places in the simulation lie
// scattered over the heap; with thousands of NPCs none of it stays in cache from one step to
// the next, and the sync reads a little of each, waiting on every read. So the loop asks for
// an object well ahead of reading it, and for what the object points at once the object itself
// has had time to come.
constexpr std::size_t kObjectAhead = 16;
constexpr std::size_t kPartsAhead = 8;
constexpr std::size_t kLine = 64;

void prefetchBytes(const void* at, std::size_t bytes) {
    const char* p = static_cast<const char*>(at);
    for (std::size_t i = 0; i < bytes; i += kLine) {
        __builtin_prefetch(p + i);
    }
}

void prefetchParts(const PhysicsObject& o) {
    prefetchBytes(o.node, sizeof(Node));
    // The component's fields follow the base class's, where the collider's shape is.
    prefetchBytes(o.owner, sizeof(Collider) + kLine);
    prefetchBytes(o.object.get(), 2 * kLine);
    if (!o.shapes.empty()) {
        prefetchBytes(o.shapes.data(), o.shapes.size() * sizeof(ColliderShape));
    }
    for (const Collider* c : o.colliders) {
        prefetchBytes(c, sizeof(Collider) + kLine);
    }
}

} // namespace

void BulletWorld::syncCollider(PhysicsObject& o) {
    Collider& c = *static_cast<Collider*>(o.owner);
    // Bodies joining and leaving the node change the kinds of its colliders as they happen;
    // what is left to notice here is a trigger volume turned solid or the other way round.
    if (c.isTrigger != isTriggerKind(o.kind)) {
        reregister_.push_back(&c);
        return;
    }
    const ColliderShape shape = c.shape();
    const std::uint64_t stamp = o.node->worldStamp();
    if (stamp == o.poseStamp && shape == o.shapes.front()) {
        if (o.layer != o.node->layer()) {
            withdraw(o);
            insert(o);
        }
        return;
    }
    ++colliderPosesRead_;
    o.poseStamp = stamp;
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
        btVector3 lo;
        btVector3 hi;
        if (restsOthers) {
            o.object->getCollisionShape()->getAabb(o.object->getWorldTransform(), lo, hi);
        }
        o.object->setWorldTransform(colliderTransform(pose, o.shapes.front().center));
        dynamics_->updateSingleAabb(o.object.get());
        if (restsOthers) {
            // What lies where it was and where it is now: one look-up over both places when
            // they overlap, as they do for anything moved a little every frame.
            btVector3 newLo;
            btVector3 newHi;
            o.object->getCollisionShape()->getAabb(o.object->getWorldTransform(), newLo, newHi);
            if (TestAabbAgainstAabb2(lo, hi, newLo, newHi)) {
                lo.setMin(newLo);
                hi.setMax(newHi);
                wakeWithin(lo, hi);
            } else {
                wakeWithin(lo, hi);
                wakeWithin(newLo, newHi);
            }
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
        if (i + kObjectAhead < objects_.size()) {
            prefetchBytes(objects_[i + kObjectAhead].get(), sizeof(PhysicsObject));
        }
        if (i + kPartsAhead < objects_.size()) {
            prefetchParts(*objects_[i + kPartsAhead]);
        }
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
    for (const TriggerDispatcher::Overlap& overlap : dispatcher_->triggerOverlaps()) {
        PhysicsObject* a = recordOf(overlap.a);
        PhysicsObject* b = recordOf(overlap.b);
        if (!a || !b || !a->alive || !b->alive) {
            continue;
        }
        FoundContact f;
        f.a = a;
        f.b = b;
        f.trigger = true;
        f.point = toEngine((overlap.a->getWorldTransform().getOrigin() +
                            overlap.b->getWorldTransform().getOrigin()) *
                           0.5f);
        f.relativeVelocity = velocityOf(*a) - velocityOf(*b);
        f.colliderA = colliderOf(*a, a->body ? overlap.partA : -1);
        f.colliderB = colliderOf(*b, b->body ? overlap.partB : -1);
        found.push_back(f);
    }
}

void BulletWorld::wakeAround(const btCollisionObject& object) {
    btVector3 lo;
    btVector3 hi;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
    wakeWithin(lo, hi);
}

void BulletWorld::wakeWithin(const btVector3& lo, const btVector3& hi) {
    const btVector3 slack(0.05f, 0.05f, 0.05f);
    // Only dynamic bodies wake, and a level holds few (the items lying about) beside the many
    // things it moves (the NPCs' volumes): asking each of them is cheaper than a search of the
    // broadphase's trees for every volume an NPC carries.
    if (dynamicObjects_.size() <= kFewDynamicBodies) {
        const btVector3 from = lo - slack;
        const btVector3 to = hi + slack;
        for (PhysicsObject* o : dynamicObjects_) {
            const btBroadphaseProxy* proxy = o->body->getBroadphaseHandle();
            if (proxy && TestAabbAgainstAabb2(from, to, proxy->m_aabbMin, proxy->m_aabbMax)) {
                o->body->activate(true);
            }
        }
        return;
    }
    Waker waker;
    broadphase_->aabbTest(lo - slack, hi + slack, waker);
}

} // namespace engine
