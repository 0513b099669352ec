/*
 * Drives a fire from one value, the particle system's emission rate: update lowers it while the
 * player is away and derives the light's intensity from it. The trigger callbacks keep the flag
 * that stops the burning down, and LightTheFire sets the emission back to full. start must fill in
 * the refs first, since update does nothing without a particle system.
 */
#include "game/effects/FireplaceFireController.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/ParticleSystem.h"
#include "game/core/GamePaths.h"
#include "game/core/Level.h"
#include "game/core/PlayerStats.h"

#include <algorithm>

namespace game {

namespace {
// Emission lost per second of game time while the player is away.
constexpr float kBurnDownRate = 2;
// The light's intensity is the emission over this.
constexpr float kEmissionPerIntensity = 10;
} // namespace

void FireplaceFireController::start() {
    // The order matters: the light and particles are looked for below the fire, so the fire has to
    // be settled first.
    if (!fire) {
        if (engine::Light* first = node().getComponentInChildren<engine::Light>(true)) {
            fire = first->node();
        }
    }
    if (engine::Node* burning = fire.get()) {
        if (!fireLight) {
            fireLight = burning->getComponentInChildren<engine::Light>(true);
        }
        if (!fireParticle) {
            fireParticle = burning->getComponentInChildren<engine::ParticleSystem>(true);
        }
    }
    // The particles may lie outside the burning part, so the search widens to this whole node.
    if (!fireParticle) {
        fireParticle = node().getComponentInChildren<engine::ParticleSystem>(true);
    }
    if (Level* level = Level::of(*this)) {
        playerStats = level->onPlayer<PlayerStats>();
    }
}

void FireplaceFireController::update() {
    engine::ParticleSystem* particles = fireParticle.get();
    if (!particles) {
        return;
    }
    if (!playerInRadius) {
        // Clamped so that a long frame can't take the emission below zero. From 10 at 2 a second
        // the fire is out after 5 seconds, the light's intensity having gone from 1 to 0.
        particles->emissionRate =
            std::max(0.0f, particles->emissionRate - kBurnDownRate * time().deltaTime());
    }
    if (engine::Light* light = fireLight.get()) {
        light->intensity = particles->emissionRate / kEmissionPerIntensity;
    }
    // The player warms up by a fire that burns; leaving its radius ends that (onTriggerExit).
    if (playerInRadius && particles->emissionRate > 0) {
        if (PlayerStats* stats = playerStats.get()) {
            stats->atFire = true;
        }
    }
}

void FireplaceFireController::onTriggerEnter(engine::Node& other) {
    if (other.compareTag(paths::kNpcTag)) {
        npcsInRadius = true;
    } else if (other.compareTag(paths::kPlayerTag)) {
        playerInRadius = true;
    }
}

void FireplaceFireController::onTriggerExit(engine::Node& other) {
    if (other.compareTag(paths::kNpcTag)) {
        npcsInRadius = false;
    } else if (other.compareTag(paths::kPlayerTag)) {
        playerInRadius = false;
        // update only ever sets atFire to true, so it has to be cleared here. While the player
        // stays inside, update doesn't lower the emission, so the fire doesn't burn out around
        // them.
        if (PlayerStats* stats = playerStats.get()) {
            stats->atFire = false;
        }
    }
}

void FireplaceFireController::LightTheFire() {
    if (engine::ParticleSystem* particles = fireParticle.get()) {
        // An emission of 10 makes update set the light's intensity to 1. Nothing here checks that
        // the player is in the radius; that is up to the caller.
        particles->emissionRate = kLitEmission;
    }
    engine::Light* light = fireLight.get();
    if (light && light->intensity < 1) {
        light->intensity += time().deltaTime();
    }
}

void FireplaceFireController::describe(engine::Schema<FireplaceFireController>& s) {
    using F = FireplaceFireController;
    s.field<&F::fire>()
        .field<&F::fireLight>()
        .field<&F::fireParticle>()
        .field<&F::npcsInRadius>()
        .runtime()
        .field<&F::playerInRadius>()
        .runtime()
        .field<&F::playerStats>()
        .runtime()
        .op("LightTheFire", &F::LightTheFire)
        .needsComponent("", "Light", "the fire's light", true)
        .needsComponent("", "ParticleSystem", "the fire", true);
    Level::neededBy(s);
}

} // namespace game
