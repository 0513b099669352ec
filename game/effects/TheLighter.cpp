/*
 * Switches a window between lit and dark through show(), which update() calls every frame. The
 * state is kept in lit_ so that the next frame of a flicker can invert it.
 */
#include "game/effects/TheLighter.h"

#include "engine/core/Node.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"

namespace game {

void TheLighter::awake() {
    light0 = node().getComponentInChildren<engine::Light>(true);
    if (!windowLightupInside && !windowLightupOutside && !swapObjects) {
        if (engine::Light* light = light0.get()) {
            light->setEnabled(false);
        }
    }
}

void TheLighter::update() {
    // With the default settings lit_ begins false, so the first frame shows the window lit, the
    // second dark, and so on.
    const bool flickers = windowLightupOutside && !windowLightupInside && !swapObjects;
    show(flickers ? !lit_ : true);
}

void TheLighter::show(bool lit) {
    lit_ = lit;
    if (engine::Light* light = light0.get()) {
        light->setEnabled(lit);
    }
    // With swapObjects the window's own pane is left alone, even when both nodes are unset.
    if (swapObjects) {
        if (engine::Node* on = objectOn.get()) {
            on->setActive(lit);
        }
        if (engine::Node* off = objectOff.get()) {
            off->setActive(!lit);
        }
    } else if (auto* pane = getComponent<engine::MeshRenderer>()) {
        pane->visible = !lit;
    }
}

void TheLighter::describe(engine::Schema<TheLighter>& s) {
    using T = TheLighter;
    s.field<&T::windowLightupInside>()
        .field<&T::windowLightupOutside>()
        .field<&T::swapObjects>()
        .field<&T::objectOn>()
        .field<&T::objectOff>()
        .field<&T::light0>()
        .runtime();
}

} // namespace game
