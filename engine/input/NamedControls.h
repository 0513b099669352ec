#pragma once

#include "engine/core/Math.h"
#include "engine/input/DeviceState.h"
#include "engine/input/InputBindings.h"
#include "engine/input/TouchControls.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// The controls the game reads by name (buttons, axes, the kit's joysticks and touch pads),
// worked out from the devices and the touch layer once per sampling. The controller's buttons
// are always there as "joystick button 0" to "joystick button 19"; the bindings add the rest,
// and on-screen controls that the touch layer names are added when first touched.
class NamedControls {
public:
    struct Button {
        std::string name;
        std::vector<InputSource> sources;
        bool touched = false;
        bool held = false;
        bool down = false;
        bool up = false;
    };
    struct Axis {
        std::string name;
        AxisBinding binding;
        bool delta = false;
        float eased = 0; // the part of the smoothed reading that keys drive
        float raw = 0;
        float smoothed = 0;
    };
    struct Stick {
        std::string name;
        AxisBinding horizontal;
        AxisBinding vertical;
        bool touched = false;
        vec2 touch{0}; // where the finger holds it
        vec2 drag{0};  // a touch pad's drag this sampling
        JoystickState state;
        vec2 mouse{0};      // a touch pad's reading from the mouse
        vec2 controller{0}; // and from the controller
    };

    NamedControls() { bind(InputBindings{}); }

    // Replaces every control by those of `bindings`; touches in progress are forgotten.
    void bind(const InputBindings& bindings);
    const InputBindings& bindings() const { return bindings_; }

    const Button* button(std::string_view name) const { return find(buttons_, buttonIndex_, name); }
    const Axis* axis(std::string_view name) const { return find(axes_, axisIndex_, name); }
    const Stick* joystick(std::string_view name) const {
        return find(joysticks_, joystickIndex_, name);
    }
    const Stick* touchpad(std::string_view name) const {
        return find(touchpads_, touchpadIndex_, name);
    }
    // The control of that name, added if there is none yet.
    Button& buttonNamed(std::string_view name) { return named(buttons_, buttonIndex_, name); }
    Stick& joystickNamed(std::string_view name) { return named(joysticks_, joystickIndex_, name); }
    Stick& touchpadNamed(std::string_view name) { return named(touchpads_, touchpadIndex_, name); }

    // No button went down this sampling: a press that a capture took acts on nothing else.
    void holdBackPresses();

    // Touch-pad drags count for one sampling.
    void beginSampling();
    // Every control from the devices as they are now; `dt` is the frame's real time.
    void evaluate(const DeviceState& devices, float dt);

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    using NameIndex = std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>>;

    template <class C>
    static const C* find(const std::vector<C>& list, const NameIndex& index,
                         std::string_view name) {
        const auto it = index.find(name);
        return it == index.end() ? nullptr : &list[it->second];
    }
    template <class C>
    static C& named(std::vector<C>& list, NameIndex& index, std::string_view name) {
        if (const auto it = index.find(name); it != index.end()) {
            return list[it->second];
        }
        index.emplace(std::string(name), list.size());
        list.push_back(C{std::string(name)});
        return list.back();
    }
    // The analog sum; `parts`, when given, gets the mouse's share and the controller's.
    float axisValue(const AxisBinding& axis, const DeviceState& devices, float dt, float& digital,
                    bool& active, vec2* parts = nullptr) const;

    InputBindings bindings_;
    std::vector<Button> buttons_;
    NameIndex buttonIndex_;
    std::vector<Axis> axes_;
    NameIndex axisIndex_;
    std::vector<Stick> joysticks_;
    NameIndex joystickIndex_;
    std::vector<Stick> touchpads_;
    NameIndex touchpadIndex_;
};

} // namespace engine
