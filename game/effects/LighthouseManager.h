#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Schema.h"

namespace engine {
class Light;
class ParticleSystem;
} // namespace engine

namespace game {

// A beacon that kindles and then turns: its fire grows to an emission of 32, its light reaches
// out to a range of 80 once the fire is well alight (past 10), and past a range of 60 the whole
// node turns about the world's up axis for good. The intro cinematic sets it ablaze at once.
class LighthouseManager final : public engine::Component {
public:
    // Range gained per second once the fire is alight.
    float lightTurnerSpeed = 1;
    // Degrees turned per second.
    float rotatingSpeed = 1;
    // Without them, the light of its node and the first particle system at or below it.
    engine::Ref<engine::Light> myLight;
    engine::Ref<engine::ParticleSystem> particleSys;

    static constexpr float kFullRange = 80;
    static constexpr float kFullEmission = 32;

    void start() override;
    void update() override;

    void IntroCinematicRotate();

    static void describe(engine::Schema<LighthouseManager>& s);

private:
    void turn();
};

} // namespace game
