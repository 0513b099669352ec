#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/Schema.h"

#include <string>
#include <string_view>

namespace game {

// On a key door: whether its key has opened it. The key door's trigger sets it; a door once
// open stays open. The door's animator swings the leaf on the door's "Hinge".
class DoorStateChecker final : public engine::Component {
public:
    static constexpr std::string_view kHinge = "Hinge";

    bool isOpened = false;

    static void describe(engine::Schema<DoorStateChecker>& s) {
        s.field<&DoorStateChecker::isOpened>().runtime().needsChild(
            std::string(kHinge), "the hinge its opening swings the leaf on");
    }
};

} // namespace game
