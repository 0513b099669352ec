/*
 * Finds the node's canvas once, at start, and sets its scale mode; without a canvas it does
 * nothing.
 */
#include "game/ui/uGUIHandleCanvas.h"

namespace game {

void uGUIHandleCanvas::start() {
    scaler = getComponent<engine::Canvas>();
    if (engine::Canvas* canvas = scaler.get()) {
        canvas->scaleMode = engine::Canvas::ScaleMode::ScaleWithScreenSize;
    }
}

} // namespace game
