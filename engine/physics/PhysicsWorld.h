#pragma once

#include "engine/core/EngineService.h"
#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshLibrary.h"
#include "engine/physics/RaycastHit.h"

#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class BulletWorld;
class Component;
class Engine;

// The 3D physics of the scene, as an engine service: rigid bodies, colliders, trigger volumes,
// character controllers, ray and line casts. Each fixed step (Engine::step calls fixedStep once
// per physics step the frame owes, after the components' fixedUpdate) reads the poses of the
// nodes that game code moves, advances the simulation by Time::fixedDeltaTime, writes the poses
// of dynamic bodies back to their nodes and then calls the trigger and collision handlers.
//
// Layers: every node has one of 32; two layers either meet or not (all meet at first), and
// casts take a mask of the layers they see.
class PhysicsWorld final : public EngineService {
public:
    static constexpr const char* kServiceName = "physics";

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;

    void setGravity(const vec3& gravity);
    vec3 gravity() const;

    void setLayerCollision(int a, int b, bool collide);
    bool layersCollide(int a, int b) const;
    // The layers that meet `layer`.
    LayerMask layerCollisionMask(int layer) const;

    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

    // The first collider along a ray (direction need not be of unit length) within
    // maxDistance, on the layers of the mask; trigger volumes only when asked. A collider the
    // ray starts inside is not seen.
    std::optional<RaycastHit> raycast(const vec3& origin, const vec3& direction,
                                      float maxDistance = kUnlimited,
                                      LayerMask layerMask = kAllLayers,
                                      bool includeTriggers = false) const;
    // The first collider on the segment from `from` to `to`.
    std::optional<RaycastHit> linecast(const vec3& from, const vec3& to,
                                       LayerMask layerMask = kAllLayers,
                                       bool includeTriggers = false) const;
    // The colliders (and character controllers) that reach into a ball.
    std::vector<Component*> overlapSphere(const vec3& center, float radius,
                                          LayerMask layerMask = kAllLayers,
                                          bool includeTriggers = false) const;

    void fixedStep(float fixedDelta) override;

    // Meshes of mesh colliders, read once per file.
    MeshLibrary& meshes() { return meshes_; }

    // How many objects the simulation holds, and how many pairs of them touch.
    std::size_t objectCount() const;
    std::size_t touchingPairCount() const;
    // How many times the steps have read a collider's pose again because its node or a node
    // above it was set: a collider that nothing moves costs a step nothing.
    std::size_t colliderPosesRead() const;

    // The simulation itself, for the physics components.
    BulletWorld& bullet() { return *bullet_; }

private:
    MeshLibrary meshes_;
    std::unique_ptr<BulletWorld> bullet_;
};

} // namespace engine
