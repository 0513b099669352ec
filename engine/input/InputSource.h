#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// One control of a device that a binding reads, named in bindings files as
//   "key:W"  "key:LeftShift"                     a key
//   "mouse:left"  "mouse:right"  ...             a mouse button
//   "mouse:motionX"  "mouse:motionY"             the mouse's motion this frame, pixels
//   "mouse:scrollX"  "mouse:scrollY"             the wheel's scroll this frame, notches
//   "pad:A"  "pad:Start"  "pad:17"               a controller button, by name or number
//   "pad:leftX"  "pad:rightTrigger"  ...         a controller stick or trigger axis
struct InputSource {
    enum class Device : std::uint8_t {
        Key,
        MouseButton,
        MouseMotionX,
        MouseMotionY,
        ScrollX,
        ScrollY,
        ControllerButton,
        ControllerAxis
    };

    Device device = Device::Key;
    std::uint8_t index = 0; // the key, mouse button, controller button or axis

    // Pressed or released: keys and buttons. The others give a value.
    bool isDigital() const {
        return device == Device::Key || device == Device::MouseButton ||
               device == Device::ControllerButton;
    }
    // A motion or scroll: a delta of this frame rather than a position.
    bool isRelative() const {
        return device == Device::MouseMotionX || device == Device::MouseMotionY ||
               device == Device::ScrollX || device == Device::ScrollY;
    }

    // The source of a name as above; nothing, with the fault in `fault`, for any other text.
    static std::optional<InputSource> parse(std::string_view text, std::string& fault);
    std::string name() const;

    friend bool operator==(const InputSource&, const InputSource&) = default;
};

} // namespace engine
