#pragma once

// Engine-internal: the simulation behind PhysicsWorld, on Bullet. Game code never includes this.

#include "engine/core/Math.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/ControllerSweep.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsObject.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/TriggerDispatcher.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class CharacterController;
class Collider;
class Log;
class MeshLibrary;
class RigidBody;
struct TriangleMesh;

// Which pairs of objects the broadphase pairs at all, by kind (the layers come on top):
//   dynamic bodies meet everything; kinematic bodies and controllers meet dynamic bodies and
//   trigger volumes; static colliders meet dynamic bodies and moving triggers; static trigger
//   volumes meet anything that moves; triggers on bodies meet everything.
// So nothing is computed between two things that never move, nor between two things game code
// moves, except where a trigger volume is involved.
namespace collisionGroup {
inline constexpr int kDynamic = 1;
inline constexpr int kStatic = 2;
inline constexpr int kKinematic = 4;
inline constexpr int kTrigger = 16;
inline constexpr int kMovingTrigger = 32;
// Objects put into the simulation directly rather than through components.
inline constexpr int kExternal = 64;
} // namespace collisionGroup

class BulletWorld {
public:
    BulletWorld(Log& log, MeshLibrary& meshes);
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    // Components join and leave. remove* tells the pairs of the object that it left; drop* is
    // the same in silence, for components that are simply deleted (the whole world goes).
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void dropCollider(Collider& collider);
    void addBody(RigidBody& body);
    void removeBody(RigidBody& body);
    void dropBody(RigidBody& body);
    void addController(CharacterController& controller);
    void removeController(CharacterController& controller);
    void dropController(CharacterController& controller);

    // One physics step: node poses and field changes in, the simulation, poses of dynamic bodies
    // out, then the trigger and collision handlers.
    void step(float dt);

    void setGravity(const vec3& gravity);
    vec3 gravity() const;
    void setLayerCollision(int a, int b, bool collide);
    bool layersCollide(int a, int b) const;
    LayerMask layerCollisionMask(int layer) const;

    std::optional<RaycastHit> raycast(const vec3& from, const vec3& to, LayerMask mask,
                                      bool includeTriggers,
                                      const PhysicsObject* ignore = nullptr) const;
    std::vector<Component*> overlapSphere(const vec3& center, float radius, LayerMask mask,
                                          bool includeTriggers) const;

    // For the character controller: its capsule swept from one centre to another against every
    // solid collider its layer meets; how far it must go from a centre to be `clearance` clear
    // of them (nothing when it is at least half that clear already); putting it at a centre.
    std::optional<SweepHit> sweep(const PhysicsObject& controller, const vec3& from,
                                  const vec3& to) const;
    // The same sweep by Bullet's general convex cast against everything: what `sweep` must agree
    // with (it meets upright boxes by its own sums, the rest as this does).
    std::optional<SweepHit> convexSweep(const PhysicsObject& controller, const vec3& from,
                                        const vec3& to) const;
    vec3 penetration(const PhysicsObject& controller, const vec3& center, float clearance) const;
    void placeController(PhysicsObject& controller, const vec3& center);
    // Rebuilds the capsule when radius or height changed.
    void refreshController(PhysicsObject& controller);
    // Takes up what game code changed: the node moved, the capsule resized, another layer.
    void syncController(PhysicsObject& controller);

    std::size_t objectCount() const { return objects_.size(); }
    // The object standing for a collider, body or controller in the world; nothing when it is
    // not in it.
    const PhysicsObject* objectOf(const Component& owner) const;
    std::size_t pairCount() const { return tracker_.pairCount(); }
    // How many times a step has read a collider's pose again because something above it or its
    // own node was set; a collider nothing moves is read once.
    std::size_t colliderPosesRead() const { return colliderPosesRead_; }
    btDiscreteDynamicsWorld& dynamics() { return *dynamics_; }

private:
    struct MeshShape {
        std::shared_ptr<const TriangleMesh> mesh;
        std::unique_ptr<btTriangleIndexVertexArray> arrays;
        std::unique_ptr<btBvhTriangleMeshShape> shape;
    };

    PhysicsObject& create(ObjectKind kind, Node& node, Component& owner);
    void release(PhysicsObject& object, bool silently);
    void flushReleased();
    void insert(PhysicsObject& object);
    void withdraw(PhysicsObject& object);

    std::unique_ptr<btCollisionShape> makeShape(Collider& collider, const ColliderShape& shape,
                                                const vec3& scale, std::string& fault);
    bool buildColliderObject(PhysicsObject& object, Collider& collider);
    void buildBodyObject(PhysicsObject& object, RigidBody& body);
    void buildControllerObject(PhysicsObject& object, CharacterController& controller);
    void rebuildBody(PhysicsObject& object);
    void detachFromBody(Collider& collider);
    // What remove* and drop* share: the pairs hear of it unless `silently`.
    void leaveCollider(Collider& collider, bool silently);
    void leaveController(CharacterController& controller, bool silently);
    void refreshTriggersOf(Node& node);

    void syncCollider(PhysicsObject& object);
    void syncBody(PhysicsObject& object);
    void writeBack(PhysicsObject& object);
    void wakeAround(const btCollisionObject& object);
    void wakeWithin(const btVector3& lo, const btVector3& hi);
    void refilter();
    void gatherContacts(std::vector<FoundContact>& found) const;

    Log& log_;
    MeshLibrary& meshes_;
    std::array<LayerMask, 32> layerMatrix_;

    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<TriggerDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;

    std::vector<std::unique_ptr<PhysicsObject>> objects_;
    std::vector<std::unique_ptr<PhysicsObject>> released_; // freed once no handler runs
    std::vector<Collider*> reregister_;
    std::map<const TriangleMesh*, MeshShape> meshShapes_;
    // The dynamic bodies in the simulation, which moved colliders wake.
    std::vector<PhysicsObject*> dynamicObjects_;
    static constexpr std::size_t kFewDynamicBodies = 64;
    std::vector<FoundContact> found_;
    ContactTracker tracker_;
    std::uint32_t nextId_ = 1;
    bool layersChanged_ = false;
    std::size_t colliderPosesRead_ = 0;
};

} // namespace engine
