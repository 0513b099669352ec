#include "engine/physics/BulletWorld.h"

#include "engine/physics/BulletRecords.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

namespace engine {

using namespace bullet;

namespace {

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

} // namespace

BulletWorld::BulletWorld(Log& log, MeshLibrary& meshes) : log_(log), meshes_(meshes) {
    layerMatrix_.fill(kAllLayers);
    configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<TriggerDispatcher>(configuration_.get());
    auto broadphase = std::make_unique<btDbvtBroadphase>();
    // Pairs are found at the step, not as each object joins: removing an object from Bullet's
    // pair cache walks every pair there is, so a scene of many overlapping triggers joining
    // at once (a level of NPCs waking together) would cost the square of their number.
    broadphase->m_deferedcollide = true;
    broadphase_ = std::move(broadphase);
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

} // namespace engine
