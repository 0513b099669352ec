#pragma once

#include "engine/core/Math.h"
#include "engine/input/MouseButton.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// One thing a device reported, as the window backend, the touch layer or an input timeline hands
// it to Input. In a timeline it is a control and a value:
//   "key:W" 1|0                 a key pressed (1) or released (0)
//   "mouse:left" 1|0            a mouse button (left, right, middle, back, forward)
//   "pointer" [x, y]            the pointer moved to (pixels from the bottom left)
//   "mouse:motion" [dx, dy]     the mouse moved by (pixels; the pointer stays, as when locked)
//   "mouse:scroll" [x, y] | y   the wheel turned (notches)
//   "pad:A" 1|0  "pad:7" 1|0    a controller button, by name or number 0..19
//   "pad:leftX" v               a controller axis: sticks -1..1, triggers 0..1
//   "button:NAME" 1|0           an on-screen button touched or let go
//   "joystick:NAME" [x, y]|null the on-screen joystick held at x, y (-1..1 each), or let go
//   "touchpad:NAME" [dx, dy]    a drag across an on-screen touch pad
struct DeviceEvent {
    enum class Type : std::uint8_t {
        Key,
        MouseButton,
        PointerMove,
        MouseMotion,
        Scroll,
        ControllerButton,
        ControllerAxis,
        TouchButton,
        TouchJoystick,
        TouchpadDrag
    };

    Type type = Type::Key;
    std::uint8_t index = 0; // the key, mouse button, controller button or axis
    bool down = false;      // pressed; for the joystick, held by a finger
    vec2 value{0};          // a position, a motion, a scroll; an axis value in x
    std::string name;       // the on-screen control

    // The events a player's hands make, for code that drives the controls (the game's bot).
    static DeviceEvent mouseButton(MouseButton button, bool down) {
        return {Type::MouseButton, static_cast<std::uint8_t>(button), down};
    }
    static DeviceEvent pointerMove(vec2 position) {
        return {Type::PointerMove, 0, false, position};
    }
    static DeviceEvent touchButton(std::string name, bool down) {
        return {Type::TouchButton, 0, down, vec2(0), std::move(name)};
    }
    // A finger on the joystick at `position`, or lifted (`held` false).
    static DeviceEvent touchJoystick(std::string name, bool held, vec2 position = vec2(0)) {
        return {Type::TouchJoystick, 0, held, held ? position : vec2(0), std::move(name)};
    }
    static DeviceEvent touchpadDrag(std::string name, vec2 delta) {
        return {Type::TouchpadDrag, 0, false, delta, std::move(name)};
    }

    // The event of a timeline's control and value; nothing, with the fault, for anything else.
    // `valueFault` tells whether the fault lies in the value rather than the control.
    static std::optional<DeviceEvent> fromTimeline(std::string_view control,
                                                   const nlohmann::json& value, std::string& fault,
                                                   bool& valueFault);
    // The timeline form: the control name and the value as JSON text that reads back the very
    // same floats.
    std::string control() const;
    std::string valueText() const;

    // Press and release of one control (a key, a button, the on-screen joystick).
    bool isPressOrRelease() const {
        return type == Type::Key || type == Type::MouseButton || type == Type::ControllerButton ||
               type == Type::TouchButton || type == Type::TouchJoystick;
    }
    bool sameControl(const DeviceEvent& other) const {
        return type == other.type && index == other.index && name == other.name;
    }
};

} // namespace engine
