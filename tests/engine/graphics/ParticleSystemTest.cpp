#include "tests/engine/core/Fixture.h"

#include "engine/graphics/ParticleSystem.h"

#include <gtest/gtest.h>

namespace graphicstest {
namespace {

using namespace engine;

// Frames of 1/8 s, so that emission and lifetimes land exactly on frame boundaries.
constexpr float kFrame = 0.125f;

struct Fire : enginetest::EngineFixture, ::testing::Test {
    Fire() {
        fire.emissionRate = 8; // one particle a frame
        fire.lifetime = 1.5f;  // twelve frames
    }
    ParticleSystem& fire = scene().createNode("fire").addComponent<ParticleSystem>();
};

TEST_F(Fire, CountsTheParticlesBornAndNotYetDead) {
    EXPECT_TRUE(fire.isPlaying());
    EXPECT_EQ(fire.particleCount(), 0);
    step(5, kFrame);
    EXPECT_EQ(fire.particleCount(), 5);
    step(20, kFrame);
    EXPECT_EQ(fire.particleCount(), 12) << "as many are born as die: rate times lifetime";

    // A fire burning down: fewer are born, and the old ones die out.
    fire.emissionRate = 4;
    step(12, kFrame);
    EXPECT_EQ(fire.particleCount(), 6);

    fire.stop();
    EXPECT_FALSE(fire.isPlaying());
    EXPECT_TRUE(fire.isAlive());
    step(11, kFrame);
    EXPECT_GT(fire.particleCount(), 0);
    step(1, kFrame);
    EXPECT_EQ(fire.particleCount(), 0);
    EXPECT_FALSE(fire.isAlive());

    fire.play();
    step(2, kFrame);
    EXPECT_EQ(fire.particleCount(), 1);
}

// A shortened lifetime makes the youngest particles die before the oldest; each dies at its
// own time whichever order they were born in.
TEST_F(Fire, ParticlesDieWhenTheirOwnLifetimeEnds) {
    step(4, kFrame); // four born to live twelve frames
    fire.lifetime = 0.25f;
    step(4, kFrame);
    EXPECT_EQ(fire.particleCount(), 6) << "the four and two short-lived at a time";
    fire.lifetime = 1.5f;
    step(4, kFrame);
    EXPECT_EQ(fire.particleCount(), 8) << "the short-lived gone, the long-lived piling up";
    step(4, kFrame);
    EXPECT_EQ(fire.particleCount(), 8) << "the first four die one a frame as one is born";
    step(8, kFrame);
    EXPECT_EQ(fire.particleCount(), 12);
}

TEST_F(Fire, KeepsToItsLimitsAndItsDuration) {
    fire.maxParticles = 7;
    step(20, kFrame);
    EXPECT_EQ(fire.particleCount(), 7);
    fire.emit(5);
    EXPECT_EQ(fire.particleCount(), 7);
    fire.clear();
    EXPECT_EQ(fire.particleCount(), 0);

    // A burst that plays once: it emits for its duration and stops.
    fire.maxParticles = 1000;
    fire.stop();
    fire.looping = false;
    fire.duration = 0.5f;
    fire.play();
    step(10, kFrame);
    EXPECT_FALSE(fire.isPlaying());
    EXPECT_EQ(fire.particleCount(), 4);

    // Paused game time holds the particles where they are.
    time().setTimeScale(0.0001f);
    step(100, kFrame);
    EXPECT_EQ(fire.particleCount(), 4);

    // Deactivated, the system is cleared; back, it plays again on its own.
    time().setTimeScale(1);
    fire.node().setActive(false);
    EXPECT_EQ(fire.particleCount(), 0);
    fire.node().setActive(true);
    EXPECT_TRUE(fire.isPlaying());
}

} // namespace
} // namespace graphicstest
