/*
 * Runs three small components for a set time or focus value and compares the resulting pose,
 * playing clip or light range with fixed numbers.
 */
#include "engine/animation/LegacyAnimation.h"
#include "engine/graphics/Light.h"
#include "game/player/FocusSight.h"
#include "game/player/Movement.h"
#include "game/player/SimpleMove.h"
#include "tests/game/player/PlayerFixture.h"

namespace playertest {
namespace {

using SmallMoversTest = PlayerFixture;

TEST_F(SmallMoversTest, MovementKeepsAConstantVelocity) {
    Node& cart = scene().createNode("Cart");
    cart.addComponent<Movement>().movementVector = {1, 0, -2};
    run(1);
    // One run(1) moves the cart by the vector itself; the tolerance is wider on z, where it goes
    // twice as fast.
    EXPECT_NEAR(cart.position().x, 1, 0.03f);
    EXPECT_NEAR(cart.position().z, -2, 0.05f);
}

TEST_F(SmallMoversTest, SimpleMoveWalksOnWAndTurnsOnD) {
    Node& walker = scene().createNode("Walker");
    // Switched off while it is put together, so it goes active with its clips and both components
    // in place.
    walker.setActive(false);
    auto& legs = walker.addComponent<LegacyAnimation>();
    legs.clips = {LegacyClip{.name = "Idle", .loop = true},
                  LegacyClip{.name = "Walking", .loop = true}};
    legs.clip = "Idle";
    walker.addComponent<SimpleMove>();
    walker.setActive(true);

    input.pressKey(Key::W);
    run(1);
    EXPECT_NEAR(walker.position().z, 1, 0.03f);
    EXPECT_TRUE(legs.isPlaying("Walking"));
    input.releaseKey(Key::W);
    input.pressKey(Key::D);
    run(1);
    EXPECT_NEAR(walker.eulerAngles().y, 50, 1.5f);
    input.releaseKey(Key::D);
    run(1);
    EXPECT_FALSE(legs.isPlaying("Walking"));
    EXPECT_TRUE(legs.isPlaying("Idle"));
}

TEST_F(SmallMoversTest, FocusDoublesTheLightsReach) {
    build();
    Node& lamp = child(*player, "FocusLight");
    Light& light = lamp.addComponent<Light>();
    lamp.addComponent<FocusSight>();
    // 24 and 25 lie on either side of the step from 10 to 20; the closing 0 shows the range
    // falling back.
    for (const auto& [focus, range] : {std::pair{24, 10.0f}, {25, 20.0f}, {0, 10.0f}}) {
        skills->focus = focus;
        step();
        EXPECT_EQ(light.range, range) << focus;
    }
}

} // namespace
} // namespace playertest
