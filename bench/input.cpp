// The cost of one frame's input: sampling the devices, working out the named controls of the
// touch-controls kit and 20 to 2,000 bound buttons, delivering the interface events to a listener,
// and the reads a frame's components make.

#include "engine/input/Input.h"
#include "engine/content/JsonReader.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/input/InputBindings.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;

namespace {

// The desktop's kit as content/input/bindings.json has it, with `count` bound buttons: the
// desktop's 20 first, then more on the same keys.
const std::array<const char*, 20> kButtons = {
    "fireBtn",      "jumpBtn", "pushBtn", "pauseBtn", "blockBtn", "bowBtn",     "tpBtn",
    "inventoryBtn", "Sprint",  "Attack",  "Block",    "Use",      "Back/Close", "slot1",
    "slot2",        "slot3",   "map",     "quests",   "interact", "torch"};
const std::array<const char*, 20> kSources = {R"("mouse:left", "pad:rightTrigger")",
                                              R"("mouse:right", "pad:leftTrigger")",
                                              R"("key:Space", "pad:A")",
                                              R"("key:Escape", "pad:Start")",
                                              R"("mouse:right", "pad:leftTrigger")",
                                              R"("key:B", "pad:DpadUp")",
                                              R"("key:V", "pad:RS")",
                                              R"("key:Tab", "key:I", "pad:Back")",
                                              R"("key:LeftShift", "key:RightShift", "pad:LS")",
                                              R"("mouse:left", "pad:rightTrigger")",
                                              R"("mouse:right", "pad:leftTrigger")",
                                              R"("mouse:left", "key:Enter", "pad:A")",
                                              R"("mouse:right", "pad:B")",
                                              R"("key:1", "pad:DpadLeft")",
                                              R"("key:2", "pad:DpadRight")",
                                              R"("key:3", "pad:DpadDown")",
                                              R"("key:M", "pad:X")",
                                              R"("key:J", "pad:Y")",
                                              R"("key:F", "pad:RB")",
                                              R"("key:T", "pad:LB")"};

// A count under 20 gives just the front of kButtons; above that the names run on as "extra20",
// "extra21" and so on. They stay distinct, which matters because each becomes a key of one JSON
// object.
std::vector<std::string> buttonNames(int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        names.emplace_back(i < 20 ? std::string(kButtons[static_cast<std::size_t>(i)])
                                  : "extra" + std::to_string(i));
    }
    return names;
}

// Names are pasted in unescaped, so they must hold no quote or backslash. The sources wrap round
// after 20: "extra27" gets 27 % 20 = 7, the same keys as inventoryBtn.
std::string bindingsJson(const std::vector<std::string>& names) {
    std::string buttons;
    for (std::size_t i = 0; i < names.size(); ++i) {
        buttons += (i ? ", \"" : "\"") + names[i] + "\": [" + kSources[i % kSources.size()] + "]";
    }
    // The axes, the joystick and the touchpad are the same for any button count, so only the
    // "buttons" object grows between benchmark sizes.
    return R"({"buttons": {)" + buttons + R"(},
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
}

// The game's state object refreshes its input kind on every event.
struct InputKindWatcher : Component {
    int keyboard = 0;
    // The Input service is used straight away, so it has to be on the engine before this component
    // wakes; Setup adds it while initialising its members.
    void awake() override {
        Input* input = engine().service<Input>();
        input->onInputEvent(*this, [this, input](const InputEvent&) {
            // The current event's kind is looked at only when no joystick button answers first.
            if (input->anyJoystickButton() || input->currentEvent().kind() != EventKind::Other) {
                ++keyboard;
            }
        });
    }
};

// Member order matters here: `input` is built from `engine` and refers to the service handed over
// to it, so `engine` has to be declared first.
struct Setup {
    Engine engine{EngineOptions{.echoLog = false}};
    Input& input = engine.addService(Phase::Input, std::make_unique<Input>(engine));
    std::vector<std::string> names;
    explicit Setup(int buttons) : names(buttonNames(buttons)) {
        std::vector<ContentError> errors;
        // A failed JSON parse skips the bindings parse, and both report into the same list, so the
        // check below covers either failure.
        auto json = JsonReader::parse(bindingsJson(names), "bench", errors);
        auto bindings = json ? InputBindings::parse(*json, "bench", errors) : std::nullopt;
        if (!bindings) {
            throw std::runtime_error(errors.empty() ? "bindings" : errors[0].text());
        }
        input.setBindings(*bindings);
        engine.scene().createNode("[GameManager]").addComponent<InputKindWatcher>();
        // One frame runs before any timing, so work done only in the first frame stays out of the
        // figures.
        engine.step(1.0f / 60);
    }
    // What the frame's components read.
    void readAll() {
        const JoystickState j = input.joystick("Joystick");
        const TouchpadState t = input.touchpad("Touchpad");
        int held = 0;
        for (const std::string& name : names) {
            // Two look-ups by name per button: 2,000 buttons make 4,000 calls a frame. The sum
            // gives the results a use, so the compiler can't drop the reads.
            held += input.getButton(name) + input.getButtonDown(name);
        }
        benchmark::DoNotOptimize(j);
        benchmark::DoNotOptimize(t);
        benchmark::DoNotOptimize(held);
    }
};

// Items are bound buttons, each read twice a frame.
void perButton(benchmark::State& state, const Setup& s) {
    // Called after the timing loop, when the iteration count is final. The time per item also
    // carries a share of the fixed joystick and touchpad work, which weighs most at 20 buttons.
    const auto buttons = static_cast<std::int64_t>(s.names.size());
    state.SetItemsProcessed(state.iterations() * buttons);
    state.SetComplexityN(buttons);
}

void inputFrameIdle(benchmark::State& state) {
    Setup s(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Only sampling and reading are timed; the engine isn't stepped in the loop, so the rest
        // of a frame adds nothing.
        s.input.sampleInput();
        s.readAll();
    }
    perButton(state, s);
}
BENCHMARK(inputFrameIdle)
    ->ArgName("buttons")
    ->Arg(20)
    ->Arg(200)
    ->Arg(2000)
    ->Complexity()
    ->Unit(benchmark::kMicrosecond);

// A busy frame: a key changes, the mouse moves, a button is clicked, a stick is pushed.
void inputFrameBusy(benchmark::State& state) {
    Setup s(static_cast<int>(state.range(0)));
    bool down = false;
    for (auto _ : state) {
        // Flipping first makes the first iteration a press and the second a release, so the key,
        // the button and the stick change on every pass instead of repeating a state they already
        // have.
        down = !down;
        down ? s.input.pressKey(Key::W) : s.input.releaseKey(Key::W);
        s.input.moveMouse({3, -1});
        // The left button is a source of fireBtn, Attack and Use, 3 in every 20 bindings, so at
        // 2,000 buttons one click changes 300 of them. W is bound to no button, just to the
        // Vertical axis and the joystick.
        s.input.pointerButton(MouseButton::Left, down);
        s.input.controllerAxis(ControllerAxis::RightX, down ? 0.5f : 0.0f);
        s.input.sampleInput();
        s.readAll();
    }
    perButton(state, s);
}
// The sizes match the idle benchmark's, so subtracting its row from the one here gives the cost of
// the events.
BENCHMARK(inputFrameBusy)
    ->ArgName("buttons")
    ->Arg(20)
    ->Arg(200)
    ->Arg(2000)
    ->Complexity()
    ->Unit(benchmark::kMicrosecond);

} // namespace
