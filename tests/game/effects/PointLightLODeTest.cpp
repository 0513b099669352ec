#include "game/effects/PointLightLODe.h"
#include "engine/graphics/Light.h"
#include "game/effects/LighthouseManager.h"
#include "tests/game/effects/LightsScene.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace lightstest {
namespace {

using engine::Light;

// Lights about a player at the origin, and the distance rule of 10 m made after them.
struct LitYard {
    explicit LitYard(LightsScene& level) : scene(level.scene()) {
        add("At", {6, 0, 8}); // exactly 10 m
        add("Beyond", {0, 0, 10.01f});
        add("Switched off", {0, 0, -3}).setEnabled(false);
        add("Beacon", {40, 0, 0}).node().addComponent<game::LighthouseManager>();
        Light& darkBeacon = add("Dark beacon", {0, 2, 0});
        darkBeacon.node().addComponent<game::LighthouseManager>();
        darkBeacon.setEnabled(false);
        add("Sun", {0, 100, 0}).lightType = Light::Type::Directional;
        add("Spot", {0, 0, 50}).lightType = Light::Type::Spot;
        scene.beginBatch();
        engine::Node& holder = scene.createNode("Lights");
        rule = &holder.addComponent<game::PointLightLODe>();
        rule->distance = 10;
        scene.endBatch({&holder});
    }
    Light& add(const std::string& name, const engine::vec3& at) {
        engine::Node& node = scene.createNode(name);
        node.setPosition(at);
        return *(lights[name] = &node.addComponent<Light>());
    }
    bool on(const std::string& name) { return lights.at(name)->enabled(); }

    engine::Scene& scene;
    std::map<std::string, Light*> lights;
    game::PointLightLODe* rule = nullptr;
};

// The check runs as the rule is made: a point light on the distance stays on, one beyond goes
// off, a near one that was off comes on; beacons and other kinds of light are left as they are.
TEST(PointLightLODe, SwitchesThePointLightsByDistanceAtOnce) {
    LightsScene level;
    LitYard yard(level);
    EXPECT_TRUE(yard.on("At"));
    EXPECT_FALSE(yard.on("Beyond"));
    EXPECT_TRUE(yard.on("Switched off"));
    EXPECT_TRUE(yard.on("Beacon")) << "40 m off, but a beacon";
    EXPECT_FALSE(yard.on("Dark beacon")) << "near, but a beacon";
    EXPECT_TRUE(yard.on("Sun"));
    EXPECT_TRUE(yard.on("Spot"));
    EXPECT_EQ(yard.rule->pointLight.size(), 5u);
}

// After that it looks again every 1.75 s of game time, not between: the player walking off
// leaves the lights as they were until the next check.
TEST(PointLightLODe, LooksAgainEvery175Seconds) {
    LightsScene level;
    LitYard yard(level);
    Light& later = yard.add("Made later", {0, 0, 60});
    level.player().setPosition({0, 0, 20});
    level.step(87); // 1.74 s
    EXPECT_TRUE(yard.on("At"));
    EXPECT_FALSE(yard.on("Beyond"));
    level.step(); // 1.76 s
    EXPECT_FALSE(yard.on("At"));
    EXPECT_TRUE(yard.on("Beyond")) << "9.99 m from the player now";
    EXPECT_TRUE(later.enabled()) << "only the lights there were when it was made";

    level.player().setPosition({0, 0, 0});
    level.step(86); // 3.48 s
    EXPECT_FALSE(yard.on("At"));
    level.step(2); // 3.52 s
    EXPECT_TRUE(yard.on("At")) << "back on once the player returns, at the next check";
    EXPECT_FALSE(yard.on("Beyond"));
}

} // namespace
} // namespace lightstest
