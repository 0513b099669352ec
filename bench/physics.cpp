// Physics on a level-sized world: a 150 x 150 m floor with 300 boxes on it. Ray casts (the
// player's pickup and sight rays, every NPC's sight ray each frame), one character controller
// move (the player, every frame) beside Bullet's own kinematic character controller on the same
// floor, crowds of walkers on a level of pillars, steps over many static colliders, and physics
// steps with trigger volumes that moving bodies keep entering and leaving.
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletDynamics/Character/btKinematicCharacterController.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60;

struct Level {
    std::unique_ptr<Engine> engine = std::make_unique<Engine>(EngineOptions{.echoLog = false});
    PhysicsWorld& world =
        engine->addService(Phase::Physics, std::make_unique<PhysicsWorld>(*engine));
    std::mt19937 random{7};

    explicit Level(int crates = 300) {
        box("floor", {0, -0.5f, 0}, {150, 1, 150});
        std::uniform_real_distribution<float> place(-70, 70);
        std::uniform_real_distribution<float> extent(1, 4);
        for (int i = 0; i < crates; ++i) {
            const vec3 size(extent(random), extent(random), extent(random));
            box("crate" + std::to_string(i), {place(random), size.y / 2, place(random)}, size);
        }
        world.fixedStep(0.02f);
    }

    Node& box(const std::string& name, const vec3& position, const vec3& size,
              bool trigger = false) {
        Node& n = engine->scene().createNode(name);
        n.setActive(false);
        n.setPosition(position);
        auto& b = n.addComponent<BoxCollider>();
        b.size = size;
        b.isTrigger = trigger;
        n.setActive(true);
        return n;
    }
};

// A thousand rays through levels of 30 to 3,000 crates.
void raycasts(benchmark::State& state) {
    Level level(static_cast<int>(state.range(0)));
    std::uniform_real_distribution<float> place(-70, 70);
    std::uniform_real_distribution<float> height(0.5f, 3);
    std::uniform_real_distribution<float> angle(0, 6.2831853f);
    struct Ray {
        vec3 origin;
        vec3 direction;
    };
    std::vector<Ray> rays;
    for (int i = 0; i < 1000; ++i) {
        const float a = angle(level.random);
        rays.push_back({{place(level.random), height(level.random), place(level.random)},
                        {std::sin(a), -0.05f, std::cos(a)}});
    }
    int hits = 0;
    for (auto _ : state) {
        for (const Ray& r : rays) {
            hits += level.world.raycast(r.origin, r.direction, 30).has_value() ? 1 : 0;
        }
    }
    benchmark::DoNotOptimize(hits);
    state.counters["ns_per_ray"] =
        benchmark::Counter(1000.0 * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["hit_share"] =
        static_cast<double>(hits) / (1000.0 * static_cast<double>(state.iterations()));
}
BENCHMARK(raycasts)->Arg(30)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond);

// Walks in circles at running speed, with the player's gravity, bumping into what is there.
void characterControllerMove(benchmark::State& state) {
    Level level;
    Node& player = level.engine->scene().createNode("player");
    player.setPosition({0, 0.1f, 0});
    auto& controller = player.addComponent<CharacterController>();
    controller.radius = 0.4f;
    controller.height = 1.8f;
    controller.center = {0, 0.9f, 0};
    float heading = 0;
    float fall = 0;
    for (auto _ : state) {
        heading += kFrame;
        fall = controller.isGrounded() ? 0 : fall;
        fall += 15 * kFrame;
        controller.move(vec3(std::sin(heading) * 5, -fall, std::cos(heading) * 5) * kFrame);
    }
    state.counters["grounded"] = controller.isGrounded() ? 1 : 0;
}
BENCHMARK(characterControllerMove)->Unit(benchmark::kMicrosecond);

// Bullet's own controller on the same floor, walking the same circles: what one of its steps
// costs, with the broadphase update of its ghost object that a world step would do for it.
void bulletKinematicCharacterController(benchmark::State& state) {
    Level level;
    btDiscreteDynamicsWorld& dynamics = level.world.bullet().dynamics();
    btGhostPairCallback ghostPairs;
    dynamics.getBroadphase()->getOverlappingPairCache()->setInternalGhostPairCallback(&ghostPairs);
    btCapsuleShape capsule(0.4f, 1.0f);
    btPairCachingGhostObject ghost;
    ghost.setCollisionShape(&capsule);
    ghost.setCollisionFlags(btCollisionObject::CF_CHARACTER_OBJECT);
    ghost.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, 1.0f, 0)));
    dynamics.addCollisionObject(&ghost, collisionGroup::kExternal,
                                collisionGroup::kStatic | collisionGroup::kDynamic |
                                    collisionGroup::kKinematic);
    btKinematicCharacterController walker(&ghost, &capsule, 0.3f, btVector3(0, 1, 0));
    walker.setGravity(btVector3(0, -15, 0));
    walker.setMaxSlope(btRadians(45));
    float heading = 0;
    for (auto _ : state) {
        heading += kFrame;
        walker.setWalkDirection(btVector3(std::sin(heading) * 5, 0, std::cos(heading) * 5) *
                                kFrame);
        dynamics.updateSingleAabb(&ghost);
        dynamics.getBroadphase()->calculateOverlappingPairs(dynamics.getDispatcher());
        walker.updateAction(&dynamics, kFrame);
    }
    state.counters["grounded"] = walker.onGround() ? 1 : 0;
    dynamics.removeCollisionObject(&ghost);
    dynamics.getBroadphase()->getOverlappingPairCache()->setInternalGhostPairCallback(nullptr);
}
BENCHMARK(bulletKinematicCharacterController)->Unit(benchmark::kMicrosecond);

// A crowd walking about a 100 x 100 m floor among 120 pillars of 2 x 3 x 2 m: capsules of the
// player's size at a walking 4 m/s under gravity, each taking a new heading every second. An
// entry's time is one tick of the whole crowd (every walker's move, then the physics step); the
// cost per walker is what a town full of NPCs would pay.
void controllers(benchmark::State& state) {
    constexpr float kTick = 1.0f / 60;
    constexpr float kSpeed = 4;
    constexpr float kGravity = 9.8f;
    constexpr int kTurnEvery = 60;
    const auto count = static_cast<std::size_t>(state.range(0));
    auto engine = std::make_unique<Engine>(EngineOptions{.echoLog = false});
    PhysicsWorld& world =
        engine->addService(Phase::Physics, std::make_unique<PhysicsWorld>(*engine));
    world.setGravity({0, -kGravity, 0});
    std::mt19937 random{11};
    auto pillar = [&](const std::string& name, const vec3& position, const vec3& size) {
        Node& n = engine->scene().createNode(name);
        n.setActive(false);
        n.setPosition(position);
        n.addComponent<BoxCollider>().size = size;
        n.setActive(true);
    };
    pillar("floor", {0, -0.5f, 0}, {100, 1, 100});
    std::uniform_real_distribution<float> place(-45, 45);
    std::vector<vec2> pillars;
    for (int i = 0; i < 120; ++i) {
        const vec2 at(place(random), place(random));
        pillars.push_back(at);
        pillar("pillar" + std::to_string(i), {at.x, 1.5f, at.y}, {2, 3, 2});
    }
    auto clearOfPillars = [&](const vec2& at) {
        return std::none_of(pillars.begin(), pillars.end(), [&](const vec2& p) {
            return std::abs(p.x - at.x) < 1.6f && std::abs(p.y - at.y) < 1.6f;
        });
    };
    struct Walker {
        CharacterController* controller;
        vec3 velocity;
    };
    std::vector<Walker> walkers;
    std::uniform_real_distribution<float> angle(0, 6.2831853f);
    while (walkers.size() < count) {
        const vec2 at(place(random), place(random));
        if (!clearOfPillars(at)) {
            continue;
        }
        Node& n = engine->scene().createNode("walker" + std::to_string(walkers.size()));
        n.setActive(false);
        n.setPosition({at.x, 0.05f, at.y});
        auto& c = n.addComponent<CharacterController>();
        c.radius = 0.4f;
        c.height = 1.8f;
        c.center = {0, 0.9f, 0};
        n.setActive(true);
        walkers.push_back({&c, vec3(0)});
    }
    world.fixedStep(kTick);
    int tick = 0;
    std::size_t grounded = 0;
    for (auto _ : state) {
        const bool turn = tick++ % kTurnEvery == 0;
        grounded = 0;
        for (Walker& w : walkers) {
            if (turn) {
                // Back towards the middle when near the edge, so that nobody walks off.
                const vec3 at = w.controller->node().position();
                const float a = std::abs(at.x) > 40 || std::abs(at.z) > 40
                                    ? std::atan2(-at.x, -at.z)
                                    : angle(random);
                w.velocity.x = std::sin(a) * kSpeed;
                w.velocity.z = std::cos(a) * kSpeed;
            }
            w.velocity.y =
                w.controller->isGrounded() ? -kGravity * kTick : w.velocity.y - kGravity * kTick;
            w.controller->move(w.velocity * kTick);
            grounded += w.controller->isGrounded() ? 1 : 0;
        }
        world.fixedStep(kTick);
    }
    state.counters["per_body"] =
        benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["grounded_share"] = static_cast<double>(grounded) / static_cast<double>(count);
}
BENCHMARK(controllers)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A level's props as it holds them: static boxes in groups under parent nodes, and a step
// of the world with one door (a group) moving. What a step costs per collider that did not
// move.
void staticColliders(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    auto engine = std::make_unique<Engine>(EngineOptions{.echoLog = false});
    PhysicsWorld& world =
        engine->addService(Phase::Physics, std::make_unique<PhysicsWorld>(*engine));
    Node& level = engine->scene().createNode("level");
    std::vector<Node*> groups;
    for (int i = 0; i < count; ++i) {
        if (i % 10 == 0) {
            Node& g = engine->scene().createNode("group" + std::to_string(i / 10), &level);
            g.setLocalPosition(
                {static_cast<float>(i / 10 % 100) * 4, 0, static_cast<float>(i / 1000) * 4});
            g.setLocalEulerAngles({0, static_cast<float>(i % 360), 0});
            groups.push_back(&g);
        }
        Node& n = engine->scene().createNode("prop" + std::to_string(i), groups.back());
        n.setActive(false);
        n.setLocalPosition({static_cast<float>(i % 10) * 0.3f, 0.5f, 0});
        n.addComponent<BoxCollider>().size = {0.25f, 1, 0.25f};
        n.setActive(true);
    }
    world.fixedStep(0.02f);
    int tick = 0;
    for (auto _ : state) {
        groups.front()->setLocalPosition({0, 0, static_cast<float>(++tick % 100) * 0.01f});
        world.fixedStep(0.02f);
    }
    state.counters["per_collider"] =
        benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(staticColliders)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// 100 trigger volumes (a 10 x 10 grid) and 50 bodies crossing them: moved by game code
// (kinematic, as NPCs and doors are) or by the simulation (dynamic balls rolling about).
struct Volume : Component {
    int* events = nullptr;
    void onTriggerEnter(Node&) override { ++*events; }
    void onTriggerExit(Node&) override { ++*events; }
};

void physicsStepWithTriggers(benchmark::State& state) {
    const bool dynamic = state.range(0) == 1;
    Level level;
    int events = 0;
    for (int i = 0; i < 100; ++i) {
        const vec3 at(static_cast<float>(i % 10) * 6 - 27, 1, static_cast<float>(i / 10) * 6 - 27);
        level.box("volume" + std::to_string(i), at, {2, 2, 2}, true).addComponent<Volume>().events =
            &events;
    }
    for (const float side : {-32.0f, 32.0f}) {
        level.box("wallX", {side, 1, 0}, {1, 2, 66});
        level.box("wallZ", {0, 1, side}, {66, 2, 1});
    }
    std::vector<Node*> movers;
    std::uniform_real_distribution<float> place(-25, 25);
    std::uniform_real_distribution<float> speed(-6, 6);
    for (int i = 0; i < 50; ++i) {
        Node& n = level.engine->scene().createNode("mover" + std::to_string(i));
        n.setActive(false);
        n.setPosition({place(level.random), 0.5f, place(level.random)});
        n.addComponent<SphereCollider>().radius = 0.5f;
        n.addComponent<RigidBody>().isKinematic = !dynamic;
        n.setActive(true);
        movers.push_back(&n);
    }
    level.world.fixedStep(0.02f);
    for (Node* n : movers) {
        n->getComponent<RigidBody>()->setVelocity({speed(level.random), 0, speed(level.random)});
    }
    int tick = 0;
    for (auto _ : state) {
        ++tick;
        if (!dynamic) {
            for (std::size_t i = 0; i < movers.size(); ++i) {
                const float a = static_cast<float>(tick) * 0.01f + static_cast<float>(i);
                const float r = 5 + static_cast<float>(i % 20);
                movers[i]->setPosition({std::cos(a) * r, 0.5f, std::sin(a) * r});
            }
        }
        level.world.fixedStep(0.02f);
    }
    state.counters["touching_pairs"] = static_cast<double>(level.world.touchingPairCount());
    state.counters["events_per_step"] = static_cast<double>(events) / static_cast<double>(tick);
}
BENCHMARK(physicsStepWithTriggers)
    ->ArgName("dynamic")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

} // namespace
