#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// One game controller, laid out as the common twin-stick pad. Buttons are numbered 0 to 19;
// the game also reads them by the names "joystick button 0" to "joystick button 19".
//   0 A (south)   1 B (east)   2 X (west)   3 Y (north)   4 LB   5 RB   6 Back   7 Start
//   8 LS (left stick pressed)   9 RS   10 Guide   11 DpadUp   12 DpadDown   13 DpadLeft
//   14 DpadRight   15 to 19: paddles and extra buttons, unnamed
inline constexpr int kControllerButtonCount = 20;

// Stick axes run -1 to 1, positive right and up; triggers run 0 (released) to 1.
enum class ControllerAxis : std::uint8_t {
    LeftX,
    LeftY,
    RightX,
    RightY,
    LeftTrigger,
    RightTrigger
};

inline constexpr std::size_t kControllerAxisCount = 6;

// "A", "Start", "DpadUp" for the named buttons, the number ("17") for the others.
std::string controllerButtonName(int button);
// A button by its name or number; nothing for anything else or a number out of 0..19.
std::optional<int> controllerButtonFromName(std::string_view name);

// "leftX", "leftY", "rightX", "rightY", "leftTrigger", "rightTrigger".
std::string_view controllerAxisName(ControllerAxis axis);
std::optional<ControllerAxis> controllerAxisFromName(std::string_view name);

// "joystick button 7": the name under which a controller button reads as a named button.
std::string joystickButtonName(int button);

} // namespace engine
