/*
 * Calls the onClick operations for a left click or the "Press" operation; both go through press,
 * which checks that the button is interactable.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::press() {
    if (isInteractable()) {
        BoundOperation::invokeAll(onClick, *this, "onClick");
    }
}

void Button::onPointerClick(const PointerEvent& event) {
    if (event.button == PointerEvent::Button::Left) {
        press();
    }
}

void Button::describe(Schema<Button>& s) {
    describeSelectable(s);
    s.field<&Button::onClick>().op("Press", &Button::press);
}

} // namespace engine
