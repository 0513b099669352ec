#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/Schema.h"

namespace game {

// On a key door: whether its key has opened it. The key door's trigger sets it; a door once
// open stays open.
class DoorStateChecker final : public engine::Component {
public:
    bool isOpened = false;

    static void describe(engine::Schema<DoorStateChecker>& s) {
        s.field<&DoorStateChecker::isOpened>().runtime();
    }
};

} // namespace game
