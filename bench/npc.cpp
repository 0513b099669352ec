// The arena's fights: one frame of N NPCs all at it (behaviour, agents in the crowd, colliders
// and trigger volumes, sight rays, body animation, billboards) on ground that grows with N, so
// that the cost per NPC at ten and at a thousand compare like with like; one frame of the
// arena as shipped with its camps filled up to forty NPCs; and a minute of that arena, frame
// by frame, for how far the slowest frames stand above the mean.

#include "bench/ArenaLevel.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/navigation/Navigation.h"
#include "game/npc/NPC.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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
    return engine;
}

void npcArenaFrame(benchmark::State& state) {
    auto engine = arenaOfForty();
    for (int i = 0; i < kWarmUpFrames; ++i) {
        engine->step(kDelta);
    }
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
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started)
                    .count());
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
