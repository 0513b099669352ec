// The navigation mesh of a large level: baking it, loading it from the disk cache, its size,
// and a crowd of agents chasing targets across it.

#include "engine/navigation/Navigation.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMeshBox.h"
#include "tests/support/ScratchDir.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr float kLevelSize = 150;
constexpr int kBlocks = 300;

// A level of 150 x 150 m: a floor with 300 boxes on it (crates, rocks, houses), from a fixed
// seed so that every run bakes the same mesh. Other sizes keep the boxes as dense.
void buildLevel(Scene& scene, int blocks) {
    const float levelSize = kLevelSize * std::sqrt(static_cast<float>(blocks) / kBlocks);
    Node& floor = scene.createNode("Floor");
    floor.setPosition(vec3(0, -0.5f, 0));
    floor.addComponent<NavMeshBox>().size = vec3(levelSize, 1, levelSize);
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> across(-levelSize / 2 + 3, levelSize / 2 - 3);
    std::uniform_real_distribution<float> side(1.0f, 6.0f);
    std::uniform_real_distribution<float> tall(0.3f, 4.0f);
    std::uniform_real_distribution<float> turn(0, 90);
    for (int i = 0; i < blocks; ++i) {
        Node& block = scene.createNode("Block" + std::to_string(i));
        const vec3 size(side(rng), tall(rng), side(rng));
        block.setPosition(vec3(across(rng), size.y / 2, across(rng)));
        block.setEulerAngles(vec3(0, turn(rng), 0));
        block.addComponent<NavMeshBox>().size = size;
    }
}

struct Level {
    explicit Level(const std::filesystem::path& cache = {}, int blocks = kBlocks)
        : engine(std::make_unique<Engine>(
              EngineOptions{.dirs = UserDirs{.cache = cache}, .echoLog = false})),
          nav(engine->addService(Phase::Navigation, std::make_unique<Navigation>(*engine))) {
        buildLevel(engine->scene(), blocks);
    }
    std::unique_ptr<Engine> engine;
    Navigation& nav;
};

void meshCounters(benchmark::State& state, const Navigation& nav) {
    state.counters["polygons"] = nav.lastBake().polygons;
    state.counters["tiles"] = nav.lastBake().tiles;
    state.counters["mesh_bytes"] =
        benchmark::Counter(static_cast<double>(nav.meshMemoryBytes()),
                           benchmark::Counter::kDefaults, benchmark::Counter::kIs1024);
}

void navMeshBake(benchmark::State& state) {
    Level level;
    level.nav.setBakeThreads(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        if (!level.nav.bake()) {
            state.SkipWithError("the level did not bake");
            return;
        }
    }
    meshCounters(state, level.nav);
}
BENCHMARK(navMeshBake)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Levels of 30, 300 and 3,000 boxes on 47, 150 and 474 m; items are the mesh's tiles.
void navMeshCachedLoad(benchmark::State& state) {
    testsupport::ScratchDir cache;
    Level level(cache.path(), static_cast<int>(state.range(0)));
    level.nav.bake(); // writes the cache
    for (auto _ : state) {
        level.nav.bake();
        if (!level.nav.lastBakeFromCache()) {
            state.SkipWithError("the mesh was not loaded from the cache");
            return;
        }
    }
    meshCounters(state, level.nav);
    state.counters["file_bytes"] = benchmark::Counter(
        static_cast<double>(std::filesystem::file_size(level.nav.lastBake().cacheFile)),
        benchmark::Counter::kDefaults, benchmark::Counter::kIs1024);
    state.SetItemsProcessed(state.iterations() * level.nav.lastBake().tiles);
    state.SetComplexityN(level.nav.lastBake().tiles);
}
BENCHMARK(navMeshCachedLoad)
    ->ArgName("boxes")
    ->Arg(30)
    ->Arg(300)
    ->Arg(3000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Every agent walks to a random point of the level and, once there, picks the next one.
struct Chaser : Component {
    NavAgent* agent = nullptr;
    std::mt19937* rng = nullptr;
    Navigation* nav = nullptr;
    int arrivals = 0;

    vec3 randomPoint() {
        std::uniform_real_distribution<float> across(-kLevelSize / 2, kLevelSize / 2);
        NavMeshHit hit;
        for (int tries = 0; tries < 100; ++tries) {
            if (nav->samplePosition(vec3(across(*rng), 0, across(*rng)), 4, kAllNavAreas, hit)) {
                return hit.position;
            }
        }
        return vec3(0);
    }
    void update() override {
        if (going) {
            if (agent->pathPending() || agent->remainingDistance() > agent->stoppingDistance) {
                return;
            }
            ++arrivals;
            going = false;
        }
        // Points on top of tall boxes cannot be reached; such a destination is refused.
        for (int tries = 0; tries < 4 && !going; ++tries) {
            going = agent->setDestination(randomPoint());
        }
    }
    bool going = false;
};

void crowdChasingTargets(benchmark::State& state) {
    Level level;
    level.nav.bake();
    const auto count = static_cast<int>(state.range(0));
    std::mt19937 rng(99);
    std::vector<Chaser*> chasers;
    for (int i = 0; i < count; ++i) {
        Node& node = level.engine->scene().createNode("Agent" + std::to_string(i));
        auto& chaser = node.addComponent<Chaser>();
        chaser.rng = &rng;
        chaser.nav = &level.nav;
        node.setPosition(chaser.randomPoint());
        chaser.agent = &node.addComponent<NavAgent>();
        chaser.agent->stoppingDistance = 1;
        chasers.push_back(&chaser);
    }
    // Past the first rush of path searches, into the steady chase.
    for (int i = 0; i < 300; ++i) {
        level.engine->step(1.0f / 60);
    }
    for (auto _ : state) {
        level.engine->step(1.0f / 60);
    }
    int arrivals = 0;
    int walking = 0;
    for (const Chaser* chaser : chasers) {
        arrivals += chaser->arrivals;
        walking += glm::length(chaser->agent->velocity()) > 0.5f ? 1 : 0;
    }
    state.counters["agents_on_mesh"] = level.nav.agentCount();
    state.counters["walking_share"] = static_cast<double>(walking) / count;
    state.counters["time_per_agent"] =
        benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["arrivals"] = arrivals;
}
// The same 30 s of game time (after 5 s of warm-up) whatever the count, so that the figures
// per agent compare like with like.
BENCHMARK(crowdChasingTargets)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Iterations(1800)
    ->Unit(benchmark::kMicrosecond);

} // namespace
