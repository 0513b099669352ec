#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Input;
class Log;
class UiSystem;

// The on-screen touch-controls kit, worked by fingers or by the mouse: the joystick at the
// lower left, a touch pad over the right half of the screen, and a round button for each
// bound button whose name ends in "Btn" (fireBtn, jumpBtn, pushBtn, pauseBtn) at the right.
// The controls' names are the bindings' own (content/input/bindings.json). Whether the kit
// is shown is content/input/touch.json's {"touchControls": true|false} (off when the file is
// missing: desktops have keyboards), unless the command line says.
//
// Positions are screen pixels from the bottom left. A finger that goes down on a control
// works it until it lifts, wherever it moves; one that goes down on a widget of the game's
// interface, or outside every control, is the pointer's and not the kit's.
class TouchControls {
public:
    // The mouse, working the kit like a finger.
    static constexpr std::int64_t kMouse = -1;
    // Touch-pad units per pixel dragged (the bindings read the mouse's motion alike).
    static constexpr float kPadPerPixel = 0.01f;

    struct Button {
        std::string name;
        std::string label;
        vec2 centre{0};
        float radius = 0;
        bool held = false;
    };

    explicit TouchControls(Input& input);

    // The kit's switch from `file`: nothing when the file is missing, the fault when it is
    // not {"touchControls": bool}.
    static std::optional<bool> readSwitch(const std::filesystem::path& file, std::string& fault);

    void setEnabled(bool enabled);
    bool enabled() const { return enabled_; }
    // Takes the controls' names from the bindings and places them for the screen's size.
    void layout(const vec2& screenSize);

    // A finger (or kMouse) went down, moved, lifted. True when the kit took it.
    bool press(std::int64_t finger, const vec2& at, const UiSystem* ui = nullptr);
    bool move(std::int64_t finger, const vec2& at);
    bool release(std::int64_t finger);
    // Lifts every finger (the window lost the focus).
    void releaseAll();

    // What to draw.
    const std::string& joystickName() const { return joystick_; }
    vec2 joystickCentre() const { return stickCentre_; }
    float joystickRadius() const { return stickRadius_; }
    // The knob's place: the centre, or where the finger holds it.
    vec2 knob() const { return stickCentre_ + stickAt_ * stickRadius_; }
    bool joystickHeld() const;
    const std::vector<Button>& buttons() const { return buttons_; }

private:
    enum class Kind { Joystick, Touchpad, Button };
    struct Finger {
        Kind kind;
        std::size_t button = 0;
        vec2 last{0};
    };
    void stick(const vec2& at);

    Input& input_;
    bool enabled_ = false;
    vec2 screen_{0};
    std::string joystick_;
    std::string touchpad_;
    vec2 stickCentre_{0};
    float stickRadius_ = 0;
    vec2 stickAt_{0};
    std::vector<Button> buttons_;
    std::map<std::int64_t, Finger> fingers_;
};

} // namespace engine
