#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/Schema.h"

namespace game {

// On the death camera the player's death lets go of: it rolls as it falls, and lies still once
// it has landed on anything but an NPC.
class PlayerDeathCamera final : public engine::Component {
public:
    bool grounded = false;

    void update() override;
    void onCollisionEnter(const engine::Collision& collision) override;

    static void describe(engine::Schema<PlayerDeathCamera>& s) {
        s.field<&PlayerDeathCamera::grounded>().runtime();
    }
};

} // namespace game
