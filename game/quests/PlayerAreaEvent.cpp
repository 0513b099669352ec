/*
 * Entry and exit are latched separately: with `once` set, a spent entry still leaves the first
 * exit to run its own list.
 */
#include "game/quests/PlayerAreaEvent.h"

#include "engine/core/Node.h"
#include "game/core/GamePaths.h"

namespace game {

void PlayerAreaEvent::onTriggerEnter(engine::Node& other) {
    if (other.tag() != paths::kPlayerTag || (once && entered)) {
        return;
    }
    // Set before the list runs, so with `once` an operation that leads back here cannot run it
    // again.
    entered = true;
    engine::BoundOperation::invokeAll(onPlayerEnter, *this, "onPlayerEnter");
}

void PlayerAreaEvent::onTriggerExit(engine::Node& other) {
    if (other.tag() != paths::kPlayerTag || (once && exited)) {
        return;
    }
    exited = true;
    engine::BoundOperation::invokeAll(onPlayerExit, *this, "onPlayerExit");
}

} // namespace game
