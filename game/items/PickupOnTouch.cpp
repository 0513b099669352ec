/*
 * Calls a named operation on its own node when the player enters the trigger, as long as the node
 * still has the tag recorded in start.
 */
#include "game/items/PickupOnTouch.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/core/GamePaths.h"

namespace game {

void PickupOnTouch::start() {
    takenWhileTagged = node().tag();
}

void PickupOnTouch::onTriggerEnter(engine::Node& other) {
    if (other.tag() != paths::kPlayerTag || operation.empty() || node().tag() != takenWhileTagged) {
        return;
    }
    // A result of 0 means no component took the call, so a mistyped name shows up in the log.
    if (node().callOnComponents(operation) == 0) {
        log().warning("PickupOnTouch on " + node().path() +
                      ": no component here has the operation " + operation);
    }
}

void PickupOnTouch::describe(engine::Schema<PickupOnTouch>& s) {
    s.field<&PickupOnTouch::operation>();
}

} // namespace game
