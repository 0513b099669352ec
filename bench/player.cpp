// One frame of the player sandbox: the player's statistics, skills, movement and look, the
// equipment, the inventory, the HUD's bars and indicators, and the engine's input, widgets and
// animation, while the player walks and looks around. Without the physics world the
// components' own cost shows; with it, what the simulation adds. The level is the shipped
// sandbox as it is, so it has no size to vary: the crowds and rows at several sizes are in the
// other benchmarks, and the components counter says how much this frame holds.

#include "bench/SandboxLevel.h"

#include "engine/input/Input.h"
#include "engine/input/Key.h"

#include <benchmark/benchmark.h>

namespace {

constexpr float kDelta = 1.0f / 60.0f;

void BM_SandboxFrame(benchmark::State& state) {
    auto engine = benchlevel::loadSandbox(state.range(0) != 0);
    auto& input = *engine->service<engine::Input>();
    input.pressKey(engine::Key::W);
    for (int i = 0; i < 60; ++i) {
        engine->step(kDelta);
    }
    float turn = 1;
    for (auto _ : state) {
        input.moveMouse({turn, 0});
        turn = -turn;
        engine->step(kDelta);
    }
    state.counters["components"] = static_cast<double>(engine->scene().componentCount());
}
BENCHMARK(BM_SandboxFrame)->ArgName("physics")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
