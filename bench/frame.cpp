// The cost of the frame loop itself: per-frame steps of many components and waiting timed
// sequences.

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

struct Counter : Component {
    int frames = 0;
    void update() override { ++frames; }
};

struct Waiter : Component {
    Sequence waitLong() { co_await waitSeconds(1e9f); }
};

void frameLoopWithComponents(benchmark::State& state) {
    Engine engine(EngineOptions{.echoLog = false});
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine.scene().createNode("n" + std::to_string(i)).addComponent<Counter>();
    }
    engine.step(1.0f / 60);
    for (auto _ : state) {
        engine.step(1.0f / 60);
    }
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// From what fits in the first cache levels to a million, past the last: the cost per component
// should stay about flat.
BENCHMARK(frameLoopWithComponents)
    ->RangeMultiplier(10)
    ->Range(10, 1000000)
    ->Unit(benchmark::kMicrosecond);

void frameLoopWithWaitingSequences(benchmark::State& state) {
    Engine engine(EngineOptions{.echoLog = false});
    const auto count = static_cast<int>(state.range(0));
    auto& waiter = engine.scene().createNode("waiter").addComponent<Waiter>();
    for (int i = 0; i < count; ++i) {
        waiter.startSequence(waiter.waitLong());
    }
    engine.step(1.0f / 60);
    for (auto _ : state) {
        engine.step(1.0f / 60);
    }
    state.counters["ns_per_sequence"] =
        benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(frameLoopWithWaitingSequences)
    ->RangeMultiplier(10)
    ->Range(10, 100000)
    ->Unit(benchmark::kMicrosecond);

} // namespace
