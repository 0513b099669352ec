#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/Schema.h"

namespace game {

// A house door joining an outside and an inside. For now it carries whether the house is
// locked; passing through comes with the doors themselves.
class DoorManager final : public engine::Component {
public:
    bool locked = false;

    static void describe(engine::Schema<DoorManager>& s) { s.field<&DoorManager::locked>(); }
};

} // namespace game
