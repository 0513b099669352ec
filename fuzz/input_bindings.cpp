// Fuzzes the input bindings reader with arbitrary bytes as a bindings file; bindings that read
// are put on a fresh engine and driven by every kind of device for a few frames while every
// control they name is read, so that odd but accepted bindings are exercised, not only parsed.
// Seed it with content/input/bindings.json.
#include "engine/content/ContentError.h"
#include "engine/content/JsonReader.h"
#include "engine/core/Engine.h"
#include "engine/input/Controller.h"
#include "engine/input/Input.h"
#include "engine/input/InputBindings.h"
#include "engine/input/Key.h"
#include "engine/input/MouseButton.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace {

using namespace engine;

// Touches every control the bindings name, so that their sums and smoothing run.
void readEverything(const Input& input, const InputBindings& bindings) {
    volatile float sink = 0;
    for (const ButtonBinding& b : bindings.buttons) {
        sink = sink + static_cast<float>(input.getButton(b.name) + input.getButtonDown(b.name) +
                                         input.getButtonUp(b.name));
    }
    for (const AxisNameBinding& a : bindings.axes) {
        sink = sink + input.getAxis(a.name) + input.getAxisRaw(a.name);
    }
    for (const StickBinding& s : bindings.joysticks) {
        sink = sink + input.joystick(s.name).horizontal + input.joystick(s.name).vertical;
    }
    for (const StickBinding& s : bindings.touchpads) {
        sink = sink + input.touchpad(s.name).horizontal + input.touchpad(s.name).vertical;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<ContentError> errors;
    const std::optional<Json> json = JsonReader::parse(bytes, "bindings.json", errors);
    if (!json) {
        return 0;
    }
    const std::optional<InputBindings> bindings =
        InputBindings::parse(*json, "bindings.json", errors);
    if (!bindings) {
        return 0;
    }
    Engine engine(EngineOptions{.echoLog = false});
    Input& input = engine.addService(Phase::Input, std::make_unique<Input>(engine));
    input.setBindings(*bindings);

    // Frame 1: one of everything held or moved; frame 2: held on; frame 3: all let go.
    input.pressKey(Key::W);
    input.pressKey(Key::Space);
    input.pointerButton(MouseButton::Left, true);
    input.moveMouse({3, -2});
    input.scroll({0, 1});
    input.controllerButton(0, true);
    input.controllerAxis(ControllerAxis::LeftX, 0.8f);
    input.controllerAxis(ControllerAxis::RightTrigger, 1);
    for (const ButtonBinding& b : bindings->buttons) {
        input.touchButton(b.name, true);
    }
    for (const StickBinding& s : bindings->joysticks) {
        input.touchJoystick(s.name, {0.5f, -1});
    }
    for (const StickBinding& s : bindings->touchpads) {
        input.dragTouchpad(s.name, {4, 4});
    }
    for (int frame = 0; frame < 3; ++frame) {
        if (frame == 2) {
            input.releaseKey(Key::W);
            input.releaseKey(Key::Space);
            input.pointerButton(MouseButton::Left, false);
            input.controllerButton(0, false);
            input.controllerAxis(ControllerAxis::LeftX, 0);
            input.controllerAxis(ControllerAxis::RightTrigger, 0);
            for (const ButtonBinding& b : bindings->buttons) {
                input.touchButton(b.name, false);
            }
            for (const StickBinding& s : bindings->joysticks) {
                input.releaseJoystick(s.name);
            }
        }
        engine.step(1.0f / 60);
        readEverything(input, *bindings);
    }
    return 0;
}
