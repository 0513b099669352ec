#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/Schema.h"

namespace game {

// A projectile that stays where it lands: at its first contact it moves to the contact point,
// hangs on what it struck and stops being a body of its own.
class ProjectileStick final : public engine::Component {
public:
    bool hit = false;

    void onCollisionEnter(const engine::Collision& collision) override;

    static void describe(engine::Schema<ProjectileStick>& s) {
        s.field<&ProjectileStick::hit>().runtime();
    }
};

} // namespace game
