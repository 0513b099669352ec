/*
 * Stores an entry as open on first touch, then removes its node, ignoring touches while removal is
 * pending.
 */
#include "game/armoury/UnlockItem.h"

#include "engine/core/Node.h"
#include "engine/settings/Settings.h"

namespace game {

void UnlockItem::onTriggerEnter(engine::Node&) {
    if (node().destroyPending()) {
        return;
    }
    settings().setInt(itemName, 1);
    node().destroy();
}

} // namespace game
