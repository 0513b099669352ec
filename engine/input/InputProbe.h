#pragma once

#include "engine/core/Component.h"
#include "engine/input/InputEvent.h"
#include "engine/reflect/Schema.h"

#include <string>
#include <vector>

namespace engine {

class Input;

// Shows what the input reads, as fields a probe can print or a debugger can watch: the
// touch-controls kit's joystick and touch pad, the named buttons held, and the user-interface
// events delivered. Does nothing without an Input service.
class InputProbe : public Component {
public:
    // What to watch; no button names means every button of the bindings.
    std::string joystickName = "Joystick";
    std::string touchpadName = "Touchpad";
    std::vector<std::string> buttons;

    // Read every frame.
    vec2 joystick{0};
    bool joystickActive = false;
    vec2 touchpad{0};      // this frame's delta
    vec2 touchpadTotal{0}; // summed since the start
    std::vector<std::string> held;
    int presses = 0; // went-down edges of the watched buttons since the start
    vec2 pointer{0};
    int keyboardEvents = 0;
    int mouseEvents = 0;
    int otherEvents = 0;
    // Keyboard or Mouse: the last device event's kind; Other until there was one.
    EventKind lastDeviceEventKind = EventKind::Other;

    void awake() override;
    void update() override;

    static void describe(Schema<InputProbe>& s);

private:
    void onEvent(const InputEvent& event);
    Input* input_ = nullptr;
};

} // namespace engine
