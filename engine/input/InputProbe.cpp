/*
 * Copies the state of the Input service into plain fields once per frame and counts the events it
 * is sent. The awake step finds the service and subscribes; after that, events arrive through the
 * callback while update polls joystick, touch pad, pointer and buttons. Some fields are replaced
 * every frame, while the totals and counters only accumulate.
 */
#include "engine/input/InputProbe.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace engine {

void InputProbe::describe(Schema<InputProbe>& s) {
    s.field<&InputProbe::joystickName>()
        .field<&InputProbe::touchpadName>()
        .field<&InputProbe::buttons>()
        .field<&InputProbe::joystick>()
        .field<&InputProbe::joystickActive>()
        .field<&InputProbe::touchpad>()
        .field<&InputProbe::touchpadTotal>()
        .field<&InputProbe::held>()
        .field<&InputProbe::presses>()
        .field<&InputProbe::pointer>()
        .field<&InputProbe::keyboardEvents>()
        .field<&InputProbe::mouseEvents>()
        .field<&InputProbe::otherEvents>()
        .field<&InputProbe::lastDeviceEventKind>();
}

void InputProbe::awake() {
    input_ = engine().requireService<Input>(*this);
    if (!input_) {
        return;
    }
    // The callback captures `this`; the component is passed as owner so that the subscription is
    // tied to its lifetime.
    input_->onInputEvent(*this, [this](const InputEvent& e) { onEvent(e); });
}

void InputProbe::onEvent(const InputEvent& event) {
    // Layout and Repaint are of kind Other and leave the field alone, so after a key press it
    // still reads Keyboard when the frame's Repaint arrives.
    if (input_->currentEvent().kind() != EventKind::Other) {
        lastDeviceEventKind = input_->currentEvent().kind();
    }
    switch (event.kind()) {
    case EventKind::Keyboard:
        ++keyboardEvents;
        break;
    case EventKind::Mouse:
        ++mouseEvents;
        break;
    case EventKind::Other:
        ++otherEvents;
        break;
    }
}

void InputProbe::update() {
    if (!input_) {
        return;
    }
    const JoystickState j = input_->joystick(joystickName);
    joystick = vec2(j.horizontal, j.vertical);
    joystickActive = j.isActive;
    const TouchpadState t = input_->touchpad(touchpadName);
    touchpad = vec2(t.horizontal, t.vertical);
    touchpadTotal += touchpad;
    pointer = input_->pointerPosition();
    // Rebuilt from nothing each frame, unlike `presses`, which keeps growing.
    held.clear();
    const auto watch = [&](const std::string& name) {
        if (input_->getButton(name)) {
            held.push_back(name);
        }
        // Counts the edge, not the hold: a button held for ten frames adds 1. A name listed twice
        // in `buttons` counts twice.
        presses += input_->getButtonDown(name) ? 1 : 0;
    };
    if (buttons.empty()) {
        for (const ButtonBinding& b : input_->bindings().buttons) {
            watch(b.name);
        }
    } else {
        for (const std::string& name : buttons) {
            watch(name);
        }
    }
}

} // namespace engine
