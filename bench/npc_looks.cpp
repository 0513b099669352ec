// What an outfitted crowd costs its outfiters per frame: N generic NPCs of the crowd scene's
// kind (content/prefabs/npc/GenericNpc.json), set up and drawn once, then every outfiter's step
// for a frame in which no look changed (the usual frame) and for one in which every NPC changed
// its outfit (the worst).

#include "bench/SandboxLevel.h"

#include "engine/content/ContentLoader.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/npc/NPC.h"
#include "game/npc/NPCOutfiter.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Crowd {
    std::unique_ptr<engine::Engine> engine = benchlevel::makeGameEngine(false);
    std::vector<game::NPCOutfiter*> outfiters;
    std::vector<game::NPC*> records;

    explicit Crowd(int count) {
        engine::SceneManager& scenes = engine->scenes();
        if (!scenes.loadBuildList() || !scenes.loadNow("crowd").empty()) {
            throw std::runtime_error("the crowd cannot be loaded");
        }
        std::vector<engine::ContentError> errors;
        engine::Node* generic =
            engine::ContentLoader(*engine).loadTemplate("prefabs/npc/GenericNpc.json", errors);
        if (!generic) {
            throw std::runtime_error("the generic NPC cannot be loaded");
        }
        for (int i = 0; i < count; ++i) {
            const engine::vec3 at{static_cast<float>(i % 40) - 20.0f, 0,
                                  static_cast<float>(i / 40) * 0.5f};
            engine::Node& npc =
                engine->scene().instantiate(*generic, at, glm::identity<engine::quat>());
            outfiters.push_back(npc.getComponent<game::NPCOutfiter>());
            records.push_back(npc.getComponent<game::NPC>());
        }
        engine->step(1.0f / 60.0f);
    }
};

// Every outfiter's step once, as a frame runs them.
void stepOutfiters(const Crowd& crowd) {
    for (game::NPCOutfiter* outfiter : crowd.outfiters) {
        outfiter->update();
    }
    benchmark::ClobberMemory();
}

void perNpc(benchmark::State& state, const Crowd& crowd) {
    state.counters["per_npc"] = benchmark::Counter(
        static_cast<double>(crowd.outfiters.size()) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void outfitersNothingNew(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        stepOutfiters(crowd);
    }
    perNpc(state, crowd);
}
BENCHMARK(outfitersNothingNew)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void outfitersEveryoneChanges(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    bool robe = false;
    for (auto _ : state) {
        robe = !robe;
        for (game::NPC* record : crowd.records) {
            record->outfit = robe ? game::NPCOutfit::RobeBlue : game::NPCOutfit::ArmorIron;
        }
        stepOutfiters(crowd);
    }
    perNpc(state, crowd);
}
BENCHMARK(outfitersEveryoneChanges)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
