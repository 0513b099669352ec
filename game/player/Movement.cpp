/*
 * Scales the step by the frame time, so the speed does not depend on frame rate.
 */
#include "game/player/Movement.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"

namespace game {

void Movement::update() {
    node().setPosition(node().position() + movementVector * time().deltaTime());
}

} // namespace game
