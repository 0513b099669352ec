/*
 * Turns its node by the pointer's movement while the button is held, and by a fixed step per frame
 * otherwise.
 */
#include "game/armoury/ViewItem.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"

namespace game {

void ViewItem::start() {
    mouseReference = mouseOffset = engine::vec2(0);
    rotation = engine::vec3(0);
    input = engine().requireService<engine::Input>(*this);
}

void ViewItem::update() {
    if (!input) {
        return;
    }
    const engine::vec2 pointer = input->pointerPosition();
    if (input->getMouseButtonDown()) {
        // Starting from the press point makes the first offset zero, so the model does not jump.
        mouseReference = pointer;
    }
    if (input->getMouseButton()) {
        mouseOffset = pointer - mouseReference;
        // At 0.4, a move of (10, 5) gives -6 degrees.
        rotation.z = -((mouseOffset.y + mouseOffset.x) * sensitivity);
        node().rotate(rotation, engine::Space::Self);
        mouseReference = pointer;
    } else {
        node().rotate({0, 0, counterclockwise ? -sensitivity : sensitivity}, engine::Space::Self);
    }
}

} // namespace game
