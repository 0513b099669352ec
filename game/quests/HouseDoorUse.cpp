/*
 * Looks the house up afresh at each use; a door under no DoorManager moves nobody and only logs
 * its path as a warning.
 */
#include "game/quests/HouseDoorUse.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/quests/DoorManager.h"

namespace game {

void HouseDoorUse::UseTheDoor() {
    if (DoorManager* house = node().getComponentInParent<DoorManager>()) {
        house->UseTheDoor(&node());
    } else {
        log().warning("The door " + node().path() +
                      " belongs to no house: no DoorManager above it");
    }
}

} // namespace game
