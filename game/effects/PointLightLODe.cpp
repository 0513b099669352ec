/*
 * Switches point lights on near the player and off further away. awake gathers the lights once,
 * checks them straight away and then repeats the check on a timer, so a light is switched at a
 * check and not at the moment the player crosses the distance. Without a player, no light is
 * touched.
 */
#include "game/effects/PointLightLODe.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Light.h"
#include "game/core/Level.h"
#include "game/effects/LighthouseManager.h"

namespace game {

void PointLightLODe::awake() {
    if (Level* level = Level::of(*this)) {
        playerGo = level->player();
    }
    // One walk of the scene's lights, whatever their number: the scene keeps them by type.
    const std::vector<engine::Light*> found = scene().findComponents<engine::Light>();
    tmp.assign(found.begin(), found.end());
    for (engine::Light* light : found) {
        if (light->lightType == engine::Light::Type::Point) {
            pointLight.emplace_back(light);
        }
    }
    CheckLightDistances();
    // The method is given by name, the same name describe registers, so rename them together.
    invokeRepeating("CheckLightDistances", kCheckPeriod, kCheckPeriod);
}

void PointLightLODe::CheckLightDistances() {
    const engine::Node* player = playerGo.get();
    if (!player) {
        return;
    }
    const engine::vec3 from = player->position();
    for (const engine::Ref<engine::Light>& held : pointLight) {
        engine::Light* light = held.get();
        // Lights that are gone are skipped, and a lighthouse's light keeps its state at any
        // distance.
        if (!light || light->node().getComponent<LighthouseManager>()) {
            continue;
        }
        const bool within = glm::distance(from, light->node().position()) <= distance;
        // Written only on a change. A light that other code switches off within the distance comes
        // back on at the next check.
        if (light->enabled() != within) {
            light->setEnabled(within);
        }
    }
}

void PointLightLODe::describe(engine::Schema<PointLightLODe>& s) {
    using P = PointLightLODe;
    s.field<&P::distance>()
        .field<&P::pointLight>()
        .field<&P::tmp>()
        .runtime()
        .field<&P::playerGo>()
        .runtime()
        .op("CheckLightDistances", &P::CheckLightDistances);
    Level::neededBy(s);
}

} // namespace game
