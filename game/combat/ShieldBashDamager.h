#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Schema.h"
#include "game/combat/WeaponMeleeAnimate.h"
#include "game/core/PlayerStats.h"

namespace game {

// On the shield's bash volume: while a bash is under way every NPC it touches is dazed (no
// damage), a peaceful one turns against the player, and striking anyone but a bandit is a
// crime.
class ShieldBashDamager final : public engine::Component {
public:
    engine::Ref<WeaponMeleeAnimate> wepAnim;
    engine::Ref<PlayerStats> stats;

    // The bash animation's event: the bash is under way until the weapon clears it.
    void BashingActivator();

    void start() override;
    void onTriggerEnter(engine::Node& other) override;

    static void describe(engine::Schema<ShieldBashDamager>& s);
};

} // namespace game
