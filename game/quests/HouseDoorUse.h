#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/Schema.h"

namespace game {

// On a house door's node: passes a use of the door (its leaf's use control) to the house, the
// DoorManager on this node or the nearest above it, naming this door as the one used. A door
// prefab then serves any house it is placed in, inside or out, without wiring of its own.
class HouseDoorUse final : public engine::Component {
public:
    void UseTheDoor();

    static void describe(engine::Schema<HouseDoorUse>& s) {
        s.op("UseTheDoor", &HouseDoorUse::UseTheDoor);
    }
};

} // namespace game
