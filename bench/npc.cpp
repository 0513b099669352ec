// The arena's fights: one frame of N NPCs all at it (behaviour, agents in the crowd, colliders
// and trigger volumes, sight rays, body animation, billboards) on ground that grows with N, so
// that the cost per NPC at ten and at a thousand compare like with like; one frame of the
// arena as shipped with its camps filled up to forty NPCs; and a minute of that arena, frame
// by frame, for how far the slowest frames stand above the mean.

#include "bench/ArenaLevel.h"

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
#include "game/npc/NPC.h"
#include "game/npc/NPCAiNavmesh.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr float kDelta = 1.0f / 60.0f;
// Two seconds: the squads have met and are fighting.
constexpr int kWarmUpFrames = 120;
constexpr int kArenaNpcs = 40;

void perNpcCounters(benchmark::State& state, const benchlevel::ArenaFight& fight) {
    const auto count = static_cast<double>(fight.npcs.size());
    state.counters["per_npc"] =
        benchmark::Counter(count * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["ground_m"] = fight.side;
    state.counters["fighting_share"] = fight.fightingShare();
    state.counters["agents_on_mesh"] = fight.engine->service<engine::Navigation>()->agentCount();
}

void npcArenaFight(benchmark::State& state) {
    benchlevel::ArenaFight fight =
        benchlevel::arenaFight(static_cast<int>(state.range(0)), kWarmUpFrames, kDelta);
    for (auto _ : state) {
        fight.engine->step(kDelta);
    }
    perNpcCounters(state, fight);
}
BENCHMARK(npcArenaFight)
    ->ArgName("N")
    ->Arg(10)
    ->Arg(40)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond);

// The shipped arena, its camps, guard post, crypt and wanderers each given more of their own
// kind until forty NPCs stand in it; the player at the gate.
std::unique_ptr<engine::Engine> arenaOfForty() {
    auto engine = benchlevel::loadArena();
    engine::Scene& scene = engine->scene();
    engine::Node& enemies = benchlevel::mustFind(scene, "[Enemies]");
    std::vector<engine::Node*> shipped;
    for (const auto& child : enemies.children()) {
        shipped.push_back(child.get());
    }
    std::mt19937 rng(808);
    std::uniform_real_distribution<float> around(-4, 4);
    for (std::size_t i = 0; shipped.size() + i < kArenaNpcs; ++i) {
        const engine::Node& original = *shipped[i % shipped.size()];
        const engine::vec3 at = original.position() + engine::vec3(around(rng), 0, around(rng));
        scene.instantiate(original, at, glm::identity<engine::quat>(), &enemies)
            .setName(original.name() + std::to_string(i));
    }
    engine->step(kDelta);
    for (game::NPC* npc : scene.findComponents<game::NPC>()) {
        npc->npcHealth = benchlevel::kUnending;
        npc->npcMaxHealth = benchlevel::kUnending;
    }
    // Nobody dies: the fights go on for as long as they are timed.
    if (auto* stats = benchlevel::mustFind(scene, "[Player]").getComponent<game::PlayerStats>()) {
        stats->maxHealth = benchlevel::kUnending;
        stats->currentHealth = benchlevel::kUnending;
    }
    for (int i = 0; i < kWarmUpFrames; ++i) {
        engine->step(kDelta);
    }
    return engine;
}

void npcArenaFrame(benchmark::State& state) {
    auto engine = arenaOfForty();
    for (auto _ : state) {
        engine->step(kDelta);
    }
    state.counters["npcs"] =
        static_cast<double>(engine->scene().findComponents<game::NPC>().size());
    state.counters["components"] = static_cast<double>(engine->scene().componentCount());
}
BENCHMARK(npcArenaFrame)->Unit(benchmark::kMicrosecond);

// Sixty seconds of game time, each frame timed: the mean, the 99th percentile and the slowest
// frame. The entry's time is the mean frame.
void npcArenaMinute(benchmark::State& state) {
    auto engine = arenaOfForty();
    constexpr int kFrames = 60 * 60;
    std::vector<double> frames;
    frames.reserve(kFrames);
    for (auto _ : state) {
        frames.clear();
        for (int i = 0; i < kFrames; ++i) {
            const auto started = std::chrono::steady_clock::now();
            engine->step(kDelta);
            frames.push_back(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
        }
        const double mean = std::accumulate(frames.begin(), frames.end(), 0.0) / kFrames;
        state.SetIterationTime(mean);
        std::vector<double> sorted = frames;
        std::sort(sorted.begin(), sorted.end());
        const double p99 = sorted[static_cast<std::size_t>(kFrames * 0.99)];
        state.counters["mean_us"] = mean * 1e6;
        state.counters["p99_us"] = p99 * 1e6;
        state.counters["max_us"] = sorted.back() * 1e6;
        state.counters["p99_over_mean"] = p99 / mean;
        state.counters["max_over_mean"] = sorted.back() / mean;
    }
}
BENCHMARK(npcArenaMinute)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

// A yard of N NPCs, every one awake: bandits wandering among guards, so that pairs meet in
// their trigger volumes, see each other along their sight rays and close in on the navigation
// mesh, each with its record, behaviour, agent, kinematic body and colliders, billboard and
// body animator. The yard grows with N so that the NPCs stand as thickly at every size; the time
// of an entry is one frame of all N, and "per_npc" is that frame's share of one NPC.

namespace yard {

using namespace engine;
using namespace game;

constexpr float kYardDelta = 1.0f / 60.0f;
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
        engine->step(kYardDelta);
    }
    for (auto _ : state) {
        engine->step(kYardDelta);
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

} // namespace yard
