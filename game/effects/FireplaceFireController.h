#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Schema.h"

namespace engine {
class Light;
class ParticleSystem;
} // namespace engine

namespace game {

class PlayerStats;

// A fireplace that burns down while nobody tends it: with the player out of its trigger volume
// the fire's emission falls by 2 a second to nothing, and its light follows the fire (a tenth
// of the emission). The player lights it again with `LightTheFire` (bound to using the hearth).
class FireplaceFireController final : public engine::Component {
public:
    // The burning part; without one, the node of the first light at or below this one.
    engine::Ref<engine::Node> fire;
    // Without them, the fire's light and the first particle system at or below the fire.
    engine::Ref<engine::Light> fireLight;
    engine::Ref<engine::ParticleSystem> fireParticle;

    static constexpr float kLitEmission = 10;

    void start() override;
    void update() override;
    void onTriggerEnter(engine::Node& other) override;
    void onTriggerExit(engine::Node& other) override;

    void LightTheFire();

    bool hasNpcsInRadius() const { return npcsInRadius; }
    bool hasPlayerInRadius() const { return playerInRadius; }

    static void describe(engine::Schema<FireplaceFireController>& s);

private:
    bool npcsInRadius = false;
    bool playerInRadius = false;
    engine::Ref<PlayerStats> playerStats;
};

} // namespace game
