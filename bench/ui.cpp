// The cost of routing a pointer press through a full screen of widgets, and of keeping the
// particle counts of a level's fires and torches.

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace engine;

namespace {

// A canvas of `panels` panels side by side, each a column of `rows` slots with an icon and a
// frame: about as busy as the inventory over the HUD.
void buildScreen(Engine& engine, int panels, int rows) {
    Node& canvas = engine.scene().createNode("Canvas");
    canvas.addComponent<Canvas>();
    for (int p = 0; p < panels; ++p) {
        Node& panel = engine.scene().createNode("panel" + std::to_string(p), &canvas);
        auto& prt = panel.addComponent<RectTransform>();
        prt.anchorMin = {static_cast<float>(p) / static_cast<float>(panels), 0};
        prt.anchorMax = {static_cast<float>(p + 1) / static_cast<float>(panels), 1};
        prt.sizeDelta = {0, 0};
        panel.addComponent<Image>().raycastTarget = false;
        for (int r = 0; r < rows; ++r) {
            Node& slot = engine.scene().createNode("slot" + std::to_string(r), &panel);
            auto& srt = slot.addComponent<RectTransform>();
            srt.anchorMin = srt.anchorMax = {0.5f, (static_cast<float>(r) + 0.5f) / rows};
            srt.sizeDelta = {60, 60};
            slot.addComponent<Image>();
            Node& icon = engine.scene().createNode("icon", &slot);
            icon.addComponent<RectTransform>().sizeDelta = {48, 48};
            icon.addComponent<Image>();
        }
    }
}

void pointerPressOverWidgets(benchmark::State& state) {
    Engine engine(EngineOptions{.echoLog = false});
    engine.addService(Phase::Ui, std::make_unique<Screen>(1920, 1080));
    UiSystem& ui = engine.addService(Phase::Ui, std::make_unique<UiSystem>(engine));
    const auto rows = static_cast<int>(state.range(0));
    buildScreen(engine, 20, rows);
    const int widgets = 20 * (1 + 2 * rows);
    float x = 0;
    for (auto _ : state) {
        x = x > 1900 ? 0 : x + 7;
        benchmark::DoNotOptimize(ui.raycast({x, 500}));
    }
    state.counters["widgets"] = widgets;
    state.SetItemsProcessed(state.iterations() * widgets);
    state.SetComplexityN(widgets);
    state.counters["ns_per_widget"] =
        benchmark::Counter(static_cast<double>(widgets) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// 20 panels of 1 to 1,000 rows: 60 to 40,020 widgets; items are widgets.
BENCHMARK(pointerPressOverWidgets)
    ->ArgName("rows")
    ->RangeMultiplier(10)
    ->Range(1, 1000)
    ->Complexity()
    ->Unit(benchmark::kMicrosecond);

void particleCountsPerFrame(benchmark::State& state) {
    Engine engine(EngineOptions{.echoLog = false});
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        auto& p =
            engine.scene().createNode("fire" + std::to_string(i)).addComponent<ParticleSystem>();
        p.emissionRate = 40;
        p.lifetime = 2;
    }
    // Reach the steady state: as many born as die every frame.
    for (int i = 0; i < 180; ++i) {
        engine.step(1.0f / 60);
    }
    for (auto _ : state) {
        engine.step(1.0f / 60);
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.SetComplexityN(count);
    state.counters["ns_per_system"] =
        benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// Items are particle systems.
BENCHMARK(particleCountsPerFrame)
    ->ArgName("systems")
    ->RangeMultiplier(10)
    ->Range(10, 10000)
    ->Complexity()
    ->Unit(benchmark::kMicrosecond);

} // namespace
