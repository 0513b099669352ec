/*
 * Applies a scene's gravity, step rate and ignored layer pairs on enable, and puts back on disable
 * what it saved beforehand. The step rate and the world's settings are saved and restored
 * independently, so either can apply without the other.
 */
#include "engine/physics/PhysicsSettings.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/ColliderFaults.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void PhysicsSettings::onEnable() {
    // A rate of 50 gives a step of 0.02 seconds. At 0 nothing is saved, and previousFixedDelta_
    // staying 0 tells onDisable to leave the step alone.
    if (fixedRate > 0) {
        previousFixedDelta_ = timeControl().fixedDeltaTime();
        timeControl().setFixedDeltaTime(1.0f / fixedRate);
    }
    auto* world = engine().service<PhysicsWorld>();
    if (!world) {
        return;
    }
    applied_ = true;
    previousGravity_ = world->gravity();
    // The masks must be copied before the loop below switches pairs off, or onDisable would
    // restore the changed ones.
    for (int layer = 0; layer < 32; ++layer) {
        previousLayers_[static_cast<std::size_t>(layer)] = world->layerCollisionMask(layer);
    }
    world->setGravity(gravity);
    for (const auto& pair : ignoredLayerPairs) {
        if (pair.size() == 2) {
            world->setLayerCollision(pair[0], pair[1], false);
        }
    }
}

void PhysicsSettings::onDisable() {
    if (previousFixedDelta_ > 0) {
        timeControl().setFixedDeltaTime(previousFixedDelta_);
        previousFixedDelta_ = 0;
    }
    auto* world = engine().service<PhysicsWorld>();
    if (!world || !applied_) {
        return;
    }
    applied_ = false;
    world->setGravity(previousGravity_);
    // Whether two layers meet does not depend on their order, so b starts at a: each pair is
    // restored once, including a layer with itself.
    for (int a = 0; a < 32; ++a) {
        for (int b = a; b < 32; ++b) {
            world->setLayerCollision(
                a, b, containsLayer(previousLayers_[static_cast<std::size_t>(a)], b));
        }
    }
}

void PhysicsSettings::describe(Schema<PhysicsSettings>& s) {
    s.field<&PhysicsSettings::gravity>()
        .field<&PhysicsSettings::fixedRate>()
        .field<&PhysicsSettings::ignoredLayerPairs>();
}

void PhysicsSettings::validate(const PhysicsSettings& settings, std::vector<std::string>& faults) {
    if (settings.fixedRate < 0) {
        faults.push_back("PhysicsSettings fixedRate " + numberText(settings.fixedRate) +
                         " cannot be negative");
    }
    for (std::size_t i = 0; i < settings.ignoredLayerPairs.size(); ++i) {
        const auto& pair = settings.ignoredLayerPairs[i];
        // The size is tested first, so a short element is never indexed.
        const bool ok =
            pair.size() == 2 && pair[0] >= 0 && pair[0] <= 31 && pair[1] >= 0 && pair[1] <= 31;
        if (!ok) {
            faults.push_back("PhysicsSettings ignoredLayerPairs element " + std::to_string(i) +
                             " must be two layers from 0 to 31");
        }
    }
}

} // namespace engine
