#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/Schema.h"

namespace game {

// On an NPC that comes back after death: how many days until it does. The NPC record fills it
// in at set-up, and leaves the component off NPCs that stay dead.
class NPCRespawner final : public engine::Component {
public:
    int daysUntilRespawn = 0;

    static void describe(engine::Schema<NPCRespawner>& s) {
        s.field<&NPCRespawner::daysUntilRespawn>();
    }
};

} // namespace game
