/*
 * Converts controller buttons and axes between their numbers and the names that timelines and
 * bindings write. Both directions use the same two tables, in which an entry's position is the
 * number it stands for, so reordering a table changes what every name means.
 */
#include "engine/input/Controller.h"

#include <array>
#include <charconv>

namespace engine {
namespace {

constexpr std::array<std::string_view, 15> kButtonNames = {
    "A",  "B",  "X",     "Y",      "LB",       "RB",       "Back",     "Start",
    "LS", "RS", "Guide", "DpadUp", "DpadDown", "DpadLeft", "DpadRight"};

constexpr std::array<std::string_view, kControllerAxisCount> kAxisNames = {
    "leftX", "leftY", "rightX", "rightY", "leftTrigger", "rightTrigger"};

} // namespace

std::string controllerButtonName(int button) {
    if (button >= 0 && static_cast<std::size_t>(button) < kButtonNames.size()) {
        return std::string(kButtonNames[static_cast<std::size_t>(button)]);
    }
    // Buttons 15 to 19 have no name and come out as digits, which controllerButtonFromName reads
    // back.
    return std::to_string(button);
}

std::optional<int> controllerButtonFromName(std::string_view name) {
    for (std::size_t i = 0; i < kButtonNames.size(); ++i) {
        if (kButtonNames[i] == name) {
            return static_cast<int>(i);
        }
    }
    // Digits must fill the whole text and stay in range: "17" gives 17 and "7" the same button as
    // "Start", while "17x", "20" and an empty name give nothing.
    int n = -1;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), n);
    if (error != std::errc() || end != name.data() + name.size() || n < 0 ||
        n >= kControllerButtonCount) {
        return std::nullopt;
    }
    return n;
}

std::string_view controllerAxisName(ControllerAxis axis) {
    // The remainder keeps a value outside the enum within the table.
    return kAxisNames[static_cast<std::size_t>(axis) % kControllerAxisCount];
}

std::optional<ControllerAxis> controllerAxisFromName(std::string_view name) {
    for (std::size_t i = 0; i < kAxisNames.size(); ++i) {
        if (kAxisNames[i] == name) {
            return static_cast<ControllerAxis>(i);
        }
    }
    return std::nullopt;
}

std::string joystickButtonName(int button) {
    return "joystick button " + std::to_string(button);
}

} // namespace engine
