#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Schema.h"

namespace game {

class WeaponMeleeAnimate;

// On the volume behind an NPC: while the player stands in it the melee weapon is marked for a
// backstab. Two markers on the weapon count up to two overlapping volumes.
class BackstabChecker final : public engine::Component {
public:
    bool playerInBackstab = false;

    void start() override;
    void onTriggerEnter(engine::Node& other) override;
    void onTriggerExit(engine::Node& other) override;

    static void describe(engine::Schema<BackstabChecker>& s) {
        s.field<&BackstabChecker::playerInBackstab>().runtime();
    }

private:
    WeaponMeleeAnimate* weapon() const;

    engine::Ref<engine::Node> playerGo;
};

} // namespace game
