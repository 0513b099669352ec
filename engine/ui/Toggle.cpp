/*
 * Holds an on/off state and shows it by enabling or disabling a graphic. Clicks, flips and direct
 * settings all go through set, which stores and shows the state before notifying, so the
 * operations called find it already in place.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::set(bool on, bool notify) {
    const bool changed = on != isOn_;
    isOn_ = on;
    show();
    if (notify && changed) {
        BoundOperation::invokeAll(onValueChanged, *this, "onValueChanged", on ? 1 : 0);
    }
}

void Toggle::show() {
    if (Graphic* mark = graphic.get()) {
        mark->setEnabled(isOn_);
    }
}

void Toggle::onEnable() {
    show();
}

void Toggle::onPointerClick(const PointerEvent& event) {
    if (event.button == PointerEvent::Button::Left && isInteractable()) {
        flip();
    }
}

void Toggle::describe(Schema<Toggle>& s) {
    describeSelectable(s);
    s.field<&Toggle::graphic>()
        .field("isOn", &Toggle::isOn_)
        .field<&Toggle::onValueChanged>()
        .op("Flip", &Toggle::flip);
}

} // namespace engine
