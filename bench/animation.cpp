// The cost of stepping animators: a crowd of walkers whose clips fire footstep events, with and
// without game code setting their parameters every frame.

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/reflect/ComponentRegistry.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

using namespace engine;

namespace {

// Four events a second while walking, six while running; the walk blends to a run and back on
// a float, and a trigger swings from any state.
constexpr const char* kWalker = R"({
    "parameters": {
        "walking": {"type": "bool", "default": true},
        "walkSpeed": {"type": "float"},
        "attack": {"type": "trigger"}
    },
    "entry": "Walk",
    "states": {
        "Idle": {"length": 1, "loop": true, "transitions": [
            {"to": "Walk", "duration": 0.1, "conditions": [{"parameter": "walking", "is": true}]}]},
        "Walk": {"length": 0.5, "loop": true,
                 "events": [{"time": 0.1, "operation": "Step"}, {"time": 0.35, "operation": "Step"}],
                 "transitions": [
            {"to": "Run", "duration": 0.1, "conditions": [{"parameter": "walkSpeed", "greater": 0.8}]},
            {"to": "Idle", "duration": 0.1, "conditions": [{"parameter": "walking", "is": false}]}]},
        "Run": {"length": 0.33, "loop": true,
                "events": [{"time": 0.05, "operation": "Step"}, {"time": 0.2, "operation": "Step"}],
                "transitions": [
            {"to": "Walk", "duration": 0.1, "conditions": [{"parameter": "walkSpeed", "less": 0.8}]}]},
        "Swing": {"length": 0.8, "events": [{"time": 0.3, "operation": "Hit", "int": 1}],
                  "transitions": [{"to": "Walk", "exitTime": 1, "duration": 0.1}]}
    },
    "fromAnyState": [{"to": "Swing", "conditions": [{"parameter": "attack"}]}]
})";

struct Footsteps : Component {
    int steps = 0;
    int hits = 0;
    void Step() { ++steps; }
    void Hit(int damage) { hits += damage; }
    static void describe(Schema<Footsteps>& s) {
        s.op("Step", &Footsteps::Step).op("Hit", &Footsteps::Hit);
    }
};

// A content folder with the walker's controller, removed afterwards.
class Crowd {
public:
    explicit Crowd(int count) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "nc-bench-animation-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            throw std::runtime_error("cannot create a temporary folder");
        }
        root_ = pattern;
        std::filesystem::create_directories(root_ / "animations");
        std::ofstream(root_ / "animations/walker.json") << kWalker;
        engine_ = std::make_unique<Engine>(EngineOptions{.contentRoot = root_, .echoLog = false});
        engine_->registry().add<Footsteps>();
        for (int i = 0; i < count; ++i) {
            Node& node = engine_->scene().createNode("walker" + std::to_string(i));
            footsteps_.push_back(&node.addComponent<Footsteps>());
            Animator& animator = node.addComponent<Animator>();
            animator.controller = {"animations/walker.json"};
            // Spread over the clip so that events fall in every frame, not all in the same one.
            animator.play("Walk", static_cast<float>(i % 97) / 97.0f);
            animators_.push_back(&animator);
        }
        engine_->step(1.0f / 60);
    }
    ~Crowd() {
        engine_.reset();
        std::error_code error;
        std::filesystem::remove_all(root_, error);
    }
    Crowd(const Crowd&) = delete;
    Crowd& operator=(const Crowd&) = delete;

    Engine& engine() { return *engine_; }
    int events() const {
        int total = 0;
        for (const Footsteps* f : footsteps_) {
            total += f->steps + f->hits;
        }
        return total;
    }
    const std::vector<Animator*>& animators() const { return animators_; }

private:
    std::filesystem::path root_;
    std::unique_ptr<Engine> engine_;
    std::vector<Animator*> animators_;
    std::vector<Footsteps*> footsteps_;
};

void perAnimator(benchmark::State& state, Crowd& crowd, int eventsBefore) {
    const auto frames = static_cast<double>(state.iterations());
    const auto count = static_cast<std::int64_t>(crowd.animators().size());
    state.SetItemsProcessed(state.iterations() * count);
    state.SetComplexityN(count);
    state.counters["ns_per_animator"] =
        benchmark::Counter(static_cast<double>(crowd.animators().size()) * frames,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["events_per_frame"] = (crowd.events() - eventsBefore) / frames;
}

void animatorsWithEvents(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    Crowd crowd(count);
    const int before = crowd.events();
    for (auto _ : state) {
        crowd.engine().step(1.0f / 60);
    }
    perAnimator(state, crowd, before);
}
// Crowds of 10 to 10,000 walkers: the cost per animator should not grow with the crowd.
BENCHMARK(animatorsWithEvents)
    ->ArgName("animators")
    ->RangeMultiplier(10)
    ->Range(10, 10000)
    ->Complexity()
    ->Unit(benchmark::kMicrosecond);

// As the game drives them: every frame each animator is told whether it walks and how fast,
// now and then to swing.
void animatorsWithEventsAndParameters(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    Crowd crowd(count);
    const int before = crowd.events();
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (std::size_t i = 0; i < crowd.animators().size(); ++i) {
            Animator& a = *crowd.animators()[i];
            const auto phase = static_cast<int>((static_cast<std::size_t>(frame) + i) % 240);
            a.setBool("walking", phase < 200);
            a.setFloat("walkSpeed", static_cast<float>(phase % 120) / 100.0f);
            if (phase == 230) {
                a.setTrigger("attack");
            }
        }
        crowd.engine().step(1.0f / 60);
    }
    perAnimator(state, crowd, before);
}
BENCHMARK(animatorsWithEventsAndParameters)
    ->ArgName("animators")
    ->RangeMultiplier(10)
    ->Range(10, 10000)
    ->Complexity()
    ->Unit(benchmark::kMicrosecond);

} // namespace
