// The cost of one frame's input: sampling the devices, working out the named controls of the
// touch-controls kit and 20 bound buttons, delivering the interface events to a listener, and
// the reads a frame's components make.

#include "engine/input/Input.h"
#include "engine/content/JsonReader.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/input/InputBindings.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;

namespace {

// The desktop's kit and buttons as content/input/bindings.json has them, and more buttons up to 20.
constexpr const char* kBindings = R"({
  "buttons": {
    "fireBtn": ["mouse:left", "pad:rightTrigger"], "jumpBtn": ["mouse:right", "pad:leftTrigger"],
    "pushBtn": ["key:Space", "pad:A"], "pauseBtn": ["key:Escape", "pad:Start"],
    "blockBtn": ["mouse:right", "pad:leftTrigger"], "bowBtn": ["key:B", "pad:DpadUp"],
    "tpBtn": ["key:V", "pad:RS"], "inventoryBtn": ["key:Tab", "key:I", "pad:Back"],
    "Sprint": ["key:LeftShift", "key:RightShift", "pad:LS"],
    "Attack": ["mouse:left", "pad:rightTrigger"], "Block": ["mouse:right", "pad:leftTrigger"],
    "Use": ["mouse:left", "key:Enter", "pad:A"], "Back/Close": ["mouse:right", "pad:B"],
    "slot1": ["key:1", "pad:DpadLeft"], "slot2": ["key:2", "pad:DpadRight"],
    "slot3": ["key:3", "pad:DpadDown"], "map": ["key:M", "pad:X"], "quests": ["key:J", "pad:Y"],
    "interact": ["key:F", "pad:RB"], "torch": ["key:T", "pad:LB"]
  },
  "axes": {
    "Horizontal": {"negative": ["key:A"], "positive": ["key:D"], "analog": ["pad:leftX"]},
    "Vertical": {"negative": ["key:S"], "positive": ["key:W"], "analog": ["pad:leftY"]}
  },
  "joysticks": {"Joystick": {
    "horizontal": {"negative": ["key:A", "key:Left"], "positive": ["key:D", "key:Right"],
                   "analog": ["pad:leftX"]},
    "vertical": {"negative": ["key:S", "key:Down"], "positive": ["key:W", "key:Up"],
                 "analog": ["pad:leftY"]}}},
  "touchpads": {"Touchpad": {
    "horizontal": {"analog": [{"source": "mouse:motionX", "scale": 0.01},
                              {"source": "pad:rightX", "scale": 10, "perSecond": true}]},
    "vertical": {"analog": [{"source": "mouse:motionY", "scale": 0.01},
                            {"source": "pad:rightY", "scale": 10, "perSecond": true}]}}}
})";

const std::array<const char*, 20> kButtons = {
    "fireBtn",      "jumpBtn", "pushBtn", "pauseBtn", "blockBtn", "bowBtn",     "tpBtn",
    "inventoryBtn", "Sprint",  "Attack",  "Block",    "Use",      "Back/Close", "slot1",
    "slot2",        "slot3",   "map",     "quests",   "interact", "torch"};

// The game's state object refreshes its input kind on every event.
struct InputKindWatcher : Component {
    int keyboard = 0;
    void awake() override {
        Input* input = engine().service<Input>();
        input->onInputEvent(*this, [this, input](const InputEvent&) {
            if (input->anyJoystickButton() || input->currentEvent().kind() != EventKind::Other) {
                ++keyboard;
            }
        });
    }
};

struct Setup {
    Engine engine{EngineOptions{.echoLog = false}};
    Input& input = engine.addService(Phase::Input, std::make_unique<Input>(engine));
    Setup() {
        std::vector<ContentError> errors;
        auto json = JsonReader::parse(kBindings, "bench", errors);
        auto bindings = json ? InputBindings::parse(*json, "bench", errors) : std::nullopt;
        if (!bindings) {
            throw std::runtime_error(errors.empty() ? "bindings" : errors[0].text());
        }
        input.setBindings(*bindings);
        engine.scene().createNode("[GameManager]").addComponent<InputKindWatcher>();
        engine.step(1.0f / 60);
    }
    // What the frame's components read.
    void readAll() {
        const JoystickState j = input.joystick("Joystick");
        const TouchpadState t = input.touchpad("Touchpad");
        int held = 0;
        for (const char* name : kButtons) {
            held += input.getButton(name) + input.getButtonDown(name);
        }
        benchmark::DoNotOptimize(j);
        benchmark::DoNotOptimize(t);
        benchmark::DoNotOptimize(held);
    }
};

void inputFrameIdle(benchmark::State& state) {
    Setup s;
    for (auto _ : state) {
        s.input.sampleInput();
        s.readAll();
    }
}
BENCHMARK(inputFrameIdle)->Unit(benchmark::kMicrosecond);

// A busy frame: a key changes, the mouse moves, a button is clicked, a stick is pushed.
void inputFrameBusy(benchmark::State& state) {
    Setup s;
    bool down = false;
    for (auto _ : state) {
        down = !down;
        down ? s.input.pressKey(Key::W) : s.input.releaseKey(Key::W);
        s.input.moveMouse({3, -1});
        s.input.pointerButton(MouseButton::Left, down);
        s.input.controllerAxis(ControllerAxis::RightX, down ? 0.5f : 0.0f);
        s.input.sampleInput();
        s.readAll();
    }
}
BENCHMARK(inputFrameBusy)->Unit(benchmark::kMicrosecond);

} // namespace
