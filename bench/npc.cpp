// A yard of N NPCs, every one awake: bandits wandering among guards, so that pairs meet in
// their trigger volumes, see each other along their sight rays and close in on the navigation
// mesh, each with its record, behaviour, agent, kinematic body and colliders, billboard and
// body animator. The yard grows with N so that the NPCs stand as thickly at every size; the time
// of an entry is one frame of all N, and "per_npc" is that frame's share of one NPC.

#include "game/npc/NPC.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMeshSettings.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "game/app/GameEngine.h"
#include "game/core/GameManager.h"
#include "game/core/Level.h"
#include "game/core/PlayerSkillsAndAttributes.h"
#include "game/core/PlayerStats.h"
#include "game/effects/BilboardLookAt.h"
#include "game/npc/NPCAiNavmesh.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

using namespace engine;
using namespace game;

namespace {

constexpr float kDelta = 1.0f / 60.0f;
constexpr float kSquareMetresPerNpc = 40;

void addNpc(Scene& scene, int index, const vec3& at) {
    Node& node = scene.createNode("Npc" + std::to_string(index));
    node.setTag("Npc");
    node.setPosition(at);
    Node& base = scene.createNode("base", &node);
    auto& body = base.addComponent<Animator>();
    body.controller = AssetPath{"animations/npc_body.json"};
    auto& record = node.addComponent<NPC>();
    record.animBase = &body;
    record.npcDifficulity = NPCDifficultyLevel::Medium;
    auto& ai = node.addComponent<NPCAiNavmesh>();
    if (index % 2 == 0) {
        record.npcFaction = NPCFaction::Bandits;
        ai.isWanderer = true;
        ai.wanderRadius = 6;
    } else {
        record.npcFaction = NPCFaction::Guards;
        ai.isGuarding = true;
    }
    auto& agent = node.addComponent<NavAgent>();
    agent.radius = 0.4f;
    agent.height = 1.8f;
    auto& rigid = node.addComponent<RigidBody>();
    rigid.isKinematic = true;
    rigid.useGravity = false;
    auto& capsule = node.addComponent<CapsuleCollider>();
    capsule.radius = 0.4f;
    capsule.height = 1.8f;
    capsule.center = {0, 0.9f, 0};
    auto& box = node.addComponent<BoxCollider>();
    box.size = {0.6f, 1.6f, 0.3f};
    box.center = {0, 0.8f, 0};
    auto& volume = node.addComponent<SphereCollider>();
    volume.isTrigger = true;
    volume.radius = 4;
    volume.center = {0, 0.9f, 0};
    node.addComponent<BilboardLookAt>();
}

std::unique_ptr<Engine> buildYard(int npcs) {
    GameEngineOptions options;
    options.engine = EngineOptions{.contentRoot = NC_SOURCE_CONTENT_DIR, .echoLog = false};
    options.bindings = false;
    options.platformConfig = false;
    options.sound = false;
    options.captureLog = false;
    auto engine = makeGameEngine(options);
    Scene& scene = engine->scene();
    const float side = std::sqrt(kSquareMetresPerNpc * static_cast<float>(npcs));

    auto& settings = scene.createNode("Navigation").addComponent<NavMeshSettings>();
    settings.agentRadius = 0.4f;
    settings.agentHeight = 1.8f;
    Node& ground = scene.createNode("Ground");
    ground.setPosition({0, -0.5f, 0});
    ground.addComponent<BoxCollider>().size = {side + 10, 1, side + 10};
    Node& manager = scene.createNode("[GameManager]");
    manager.setTag("GameManager");
    manager.addComponent<GameManager>();
    manager.addComponent<Level>();
    Node& player = scene.createNode("[Player]");
    player.setTag("Player");
    player.setPosition({0, 0, -side / 2 - 2});
    auto& controller = player.addComponent<CharacterController>();
    controller.radius = 0.4f;
    controller.height = 1.8f;
    controller.center = {0, 0.9f, 0};
    player.addComponent<PlayerStats>();
    player.addComponent<PlayerSkillsAndAttributes>().body = 50;
    Node& camera = scene.createNode("FPCamera", &player);
    camera.setLocalPosition({0, 1.6f, 0});
    camera.addComponent<Camera>();
    engine->service<Navigation>()->bake();

    const int across = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(npcs))));
    const float spacing = side / static_cast<float>(across);
    for (int i = 0; i < npcs; ++i) {
        const float x = -side / 2 + spacing * (static_cast<float>(i % across) + 0.5f);
        const float z = -side / 2 + spacing * (static_cast<float>(i / across) + 0.5f);
        addNpc(scene, i, {x, 0, z});
    }
    return engine;
}

void BM_NpcYardFrame(benchmark::State& state) {
    const int npcs = static_cast<int>(state.range(0));
    auto engine = buildYard(npcs);
    // Let them set up, meet and start fighting before the frames are timed.
    for (int i = 0; i < 120; ++i) {
        engine->step(kDelta);
    }
    for (auto _ : state) {
        engine->step(kDelta);
    }
    state.counters["per_npc"] = benchmark::Counter(static_cast<double>(npcs),
                                                   benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}
BENCHMARK(BM_NpcYardFrame)
    ->Name("npc_yard_frame")
    ->ArgName("N")
    ->Arg(10)
    ->Arg(40)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond);

} // namespace
