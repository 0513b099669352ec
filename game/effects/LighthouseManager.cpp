/*
 * Kindles a beacon in stages, with the particle emission and the light's range as its only
 * progress state. update raises the emission, then the range, and calls turn once the range is
 * large enough. Both the light and the fire must be found, or update does nothing at all.
 */
#include "game/effects/LighthouseManager.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/ParticleSystem.h"

namespace game {

namespace {
// The light reaches out only once the fire burns above this.
constexpr float kAlightEmission = 10;
// The emission gained per second until it is full.
constexpr float kKindlingRate = 2.5f;
// The beam turns once it reaches this far.
constexpr float kTurningRange = 60;
} // namespace

void LighthouseManager::start() {
    if (!myLight) {
        myLight = getComponent<engine::Light>();
    }
    if (!particleSys) {
        particleSys = node().getComponentInChildren<engine::ParticleSystem>(true);
    }
}

void LighthouseManager::turn() {
    node().rotate({0, time().deltaTime() * rotatingSpeed, 0}, engine::Space::World);
}

void LighthouseManager::update() {
    engine::Light* light = myLight.get();
    engine::ParticleSystem* fire = particleSys.get();
    if (!light || !fire) {
        return;
    }
    const float delta = time().deltaTime();
    // The limit is tested before the step is added, so the last step may end slightly above 80.
    // The emission is read before this frame's gain, so the range starts growing the frame after
    // the fire passes 10.
    if (light->range < kFullRange && fire->emissionRate > kAlightEmission) {
        light->range += delta * lightTurnerSpeed;
    }
    if (fire->emissionRate < kFullEmission) {
        fire->emissionRate += delta * kKindlingRate;
    }
    if (light->range > kTurningRange) {
        turn();
    }
}

// One call turns the beam by one frame's share only. As 80 is past the turning range, update keeps
// turning it afterwards if both refs are set.
void LighthouseManager::IntroCinematicRotate() {
    if (engine::Light* light = myLight.get()) {
        light->range = kFullRange;
    }
    if (engine::ParticleSystem* fire = particleSys.get()) {
        fire->emissionRate = kFullEmission;
    }
    turn();
}

void LighthouseManager::describe(engine::Schema<LighthouseManager>& s) {
    using L = LighthouseManager;
    s.field<&L::lightTurnerSpeed>()
        .field<&L::rotatingSpeed>()
        .field<&L::myLight>()
        .field<&L::particleSys>()
        .op("IntroCinematicRotate", &L::IntroCinematicRotate)
        .needsComponent("", "Light", "the beacon's light")
        .needsComponent("", "ParticleSystem", "the beacon's fire", true);
}

} // namespace game
