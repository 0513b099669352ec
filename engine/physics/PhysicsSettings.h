#pragma once

#include "engine/core/Component.h"
#include "engine/physics/LayerMask.h"
#include "engine/reflect/Schema.h"

#include <array>
#include <vector>

namespace engine {

// A scene's own physics: gravity, a physics rate, and pairs of layers that pass through each
// other. Applied when it becomes active and enabled; what the world had before comes back when
// it stops being so (the next scene starts from the game's own settings).
class PhysicsSettings : public Component {
public:
    vec3 gravity{0, -9.81f, 0};
    float fixedRate = 0; // physics steps per second; 0 leaves the rate alone
    std::vector<std::vector<int>> ignoredLayerPairs; // [[8, 10], [10, 10]]

    void onEnable() override;
    void onDisable() override;

    static void describe(Schema<PhysicsSettings>& s);
    static void validate(const PhysicsSettings& settings, std::vector<std::string>& faults);

private:
    bool applied_ = false;
    vec3 previousGravity_{0};
    float previousFixedDelta_ = 0;
    std::array<LayerMask, 32> previousLayers_{};
};

} // namespace engine
