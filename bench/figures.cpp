// The cost of the layered figures of a crowd: each frame every figure reads its body's
// animator and points its seven layers at the cell of its pose.

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/graphics/GraphicsComponents.h"
#include "engine/graphics/SpriteFigure.h"
#include "engine/graphics/SpriteRenderer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

// The flags of a body, and a state for each pose.
constexpr const char* kBody = R"({
    "parameters": {"walk": {"type": "bool"}, "walk_back": {"type": "bool"},
                   "attack": {"type": "bool"}, "gethit": {"type": "bool"}, "dead": {"type": "bool"}},
    "entry": "Idle",
    "states": {"Idle": {"length": 1, "loop": true, "transitions": [
                   {"to": "Walk", "conditions": [{"parameter": "walk", "is": true}]}]},
               "Walk": {"length": 0.8, "loop": true, "transitions": [
                   {"to": "Idle", "conditions": [{"parameter": "walk", "is": false}]}]}}})";

constexpr const char* kLayers[] = {"Body", "Outfit", "Hair", "Beard", "Helmet", "Weapon", "Shield"};

struct FigureCrowd {
    std::filesystem::path root;
    std::unique_ptr<Engine> engine;
    std::vector<Animator*> bodies;

    FigureCrowd(int count, bool namedLayers) {
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        root =
            std::filesystem::temp_directory_path() / ("nc-bench-figures-" + std::to_string(stamp));
        std::filesystem::create_directories(root / "animations");
        std::ofstream(root / "animations/body.json") << kBody;
        engine = std::make_unique<Engine>(EngineOptions{.contentRoot = root, .echoLog = false});
        registerGraphicsComponents(engine->registry());
        for (int i = 0; i < count; ++i) {
            Node& base = engine->scene().createNode("npc" + std::to_string(i));
            Animator& body = base.addComponent<Animator>();
            body.controller = {"animations/body.json"};
            SpriteFigure& figure = base.addComponent<SpriteFigure>();
            for (const char* name : kLayers) {
                auto& layer =
                    engine->scene().createNode(name, &base).addComponent<SpriteRenderer>();
                layer.sprite.texture = {std::string("sprites/npc/") + name + ".png"};
                if (namedLayers) {
                    figure.layers.emplace_back(layer);
                }
            }
            bodies.push_back(&body);
        }
        engine->step(1.0f / 60);
    }
    ~FigureCrowd() {
        engine.reset();
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    FigureCrowd(const FigureCrowd&) = delete;
    FigureCrowd& operator=(const FigureCrowd&) = delete;
};

// Half the crowd walks at any time, each figure changing its mind every few seconds.
void run(benchmark::State& state, bool namedLayers) {
    FigureCrowd crowd(static_cast<int>(state.range(0)), namedLayers);
    std::size_t frame = 0;
    for (auto _ : state) {
        ++frame;
        for (std::size_t i = 0; i < crowd.bodies.size(); ++i) {
            crowd.bodies[i]->setBool("walk", (frame + i * 37) % 240 < 120);
        }
        crowd.engine->step(1.0f / 60);
    }
    const auto count = static_cast<std::int64_t>(crowd.bodies.size());
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["ns_per_figure"] =
        benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The layers found below the figure's node every frame, as a figure without a list does.
void figuresFindingTheirLayers(benchmark::State& state) {
    run(state, false);
}
// The layers named in the figure, as the people's prefabs have them.
void figuresWithNamedLayers(benchmark::State& state) {
    run(state, true);
}

BENCHMARK(figuresFindingTheirLayers)
    ->ArgName("figures")
    ->RangeMultiplier(10)
    ->Range(10, 1000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(figuresWithNamedLayers)
    ->ArgName("figures")
    ->RangeMultiplier(10)
    ->Range(10, 1000)
    ->Unit(benchmark::kMicrosecond);

} // namespace
