#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Schema.h"

#include <vector>

namespace engine {
class Light;
} // namespace engine

namespace game {

// Saves drawing the level's far point lights: every 1.75 s of game time (and at once when it is
// created) each point light further than `distance` from the player is switched off, and each
// within it (on the distance counts as within) switched back on. The lights are those of the
// scene when it is created; a beacon's light (one with a LighthouseManager) is left alone.
class PointLightLODe final : public engine::Component {
public:
    static constexpr float kCheckPeriod = 1.75f;

    float distance = 0;
    std::vector<engine::Ref<engine::Light>> pointLight;

    void awake() override;

    // Switches each light of `pointLight` on or off by its distance from the player.
    void CheckLightDistances();

    static void describe(engine::Schema<PointLightLODe>& s);

private:
    std::vector<engine::Ref<engine::Light>> tmp;
    engine::Ref<engine::Node> playerGo;
};

} // namespace game
