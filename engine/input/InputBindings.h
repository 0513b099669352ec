#pragma once

#include "engine/content/ContentError.h"
#include "engine/input/InputSource.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// A source that adds its value to an axis: a stick, the mouse's motion, the wheel. A rate per
// second (a stick turning the view) is multiplied by the frame's real time.
struct AnalogInput {
    InputSource source;
    float scale = 1;
    bool perSecond = false;
};

// One axis: pressed sources push it to -1 or 1, analog sources add their scaled value. An axis
// of keys, buttons and sticks stays within -1..1; one that takes a motion, a scroll or a rate
// per second is a delta and is left as it sums.
struct AxisBinding {
    std::vector<InputSource> negative;
    std::vector<InputSource> positive;
    std::vector<AnalogInput> analog;
    // The smoothed reading (Input::getAxis) moves towards a pressed direction at `sensitivity`
    // units per second and falls back to rest at `gravity`; the raw reading jumps.
    float sensitivity = 3;
    float gravity = 3;

    bool isDelta() const;
};

struct ButtonBinding {
    std::string name;
    std::vector<InputSource> sources;
};

struct AxisNameBinding {
    std::string name;
    AxisBinding axis;
};

// A two-axis control of the touch-controls kit: the on-screen joystick or a touch pad.
struct StickBinding {
    std::string name;
    AxisBinding horizontal;
    AxisBinding vertical;
};

// How the desktop's keyboard, mouse and game controller drive the named controls the game reads
// (content/input/bindings.json):
//   {"deadZone": 0.15, "pressThreshold": 0.5,
//    "buttons": {"fireBtn": ["mouse:left", "pad:rightTrigger"], ...},
//    "axes": {"Horizontal": {"negative": ["key:A"], "positive": ["key:D"],
//                            "analog": ["pad:leftX"], "sensitivity": 3, "gravity": 3}, ...},
//    "joysticks": {"Joystick": {"horizontal": AXIS, "vertical": AXIS}},
//    "touchpads": {"Touchpad": {"horizontal": AXIS, "vertical": AXIS}}}
// An analog entry is a source name or {"source": NAME, "scale": 0.01, "perSecond": false}. An
// analog source bound to a button (a trigger) presses it beyond `pressThreshold`.
struct InputBindings {
    float deadZone = 0.15f;
    float pressThreshold = 0.5f;
    std::vector<ButtonBinding> buttons;
    std::vector<AxisNameBinding> axes;
    std::vector<StickBinding> joysticks;
    std::vector<StickBinding> touchpads;

    // Reads a bindings file; nothing, with every fault placed by file and JSON pointer, when
    // any part of it is wrong.
    static std::optional<InputBindings> load(const std::filesystem::path& file,
                                             std::vector<ContentError>& errors);
    static std::optional<InputBindings> parse(const nlohmann::json& json, const std::string& file,
                                              std::vector<ContentError>& errors);
};

} // namespace engine
