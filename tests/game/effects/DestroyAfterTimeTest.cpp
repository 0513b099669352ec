#include "game/effects/DestroyAfterTime.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "tests/game/audio/SoundScene.h"

#include <gtest/gtest.h>

namespace effectstest {
namespace {

using soundtest::SoundScene;

// The node lives `destroyTimer` seconds of game time after its first frame; a timer of 0 takes
// it at the end of the next frame.
TEST(DestroyAfterTime, RemovesTheNodeTheTimerAfterItsFirstFrame) {
    struct Case {
        float destroyTimer;
        float timeScale;
        int framesAlive; // frames after the first one that it is still there
    };
    // Frames of 0.02 s: a second is 50 of them, 0.1 s at a quarter speed 20.
    const Case cases[] = {{0, 1, 0}, {0.02f, 1, 0}, {1, 1, 49}, {0.1f, 0.25f, 19}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.destroyTimer << " at " << c.timeScale);
        SoundScene level;
        level.engine->time().setTimeScale(c.timeScale);
        engine::Node& spark = level.scene().createNode("Spark");
        engine::Node& ember = level.scene().createNode("Ember", &spark);
        spark.addComponent<game::DestroyAfterTime>().destroyTimer = c.destroyTimer;
        level.step(); // its first frame
        level.step(c.framesAlive);
        EXPECT_NE(level.scene().find("Spark"), nullptr);
        level.step(2);
        EXPECT_EQ(level.scene().find("Spark"), nullptr);
        EXPECT_EQ(level.scene().find("Ember"), nullptr) << "its children go with it";
        (void)ember;
    }
}

// A timer shortened while the node lives counts from the frame it was shortened in; a longer
// one never delays the first wait.
TEST(DestroyAfterTime, TheEarliestWaitWins) {
    SoundScene level;
    engine::Node& spark = level.scene().createNode("Spark");
    auto& timed = spark.addComponent<game::DestroyAfterTime>();
    timed.destroyTimer = 10;
    level.step(10);
    timed.destroyTimer = 0.2f;
    level.step(9);
    EXPECT_NE(level.scene().find("Spark"), nullptr);
    level.step(3);
    EXPECT_EQ(level.scene().find("Spark"), nullptr);

    // A timer of 0: gone at the end of the very next frame.
    SoundScene instant;
    instant.scene().createNode("Spark").addComponent<game::DestroyAfterTime>();
    instant.step();
    EXPECT_NE(instant.scene().find("Spark"), nullptr);
    instant.step();
    EXPECT_EQ(instant.scene().find("Spark"), nullptr);

    SoundScene other;
    auto& longer = other.scene().createNode("Spark").addComponent<game::DestroyAfterTime>();
    longer.destroyTimer = 0.2f;
    other.step(5);
    longer.destroyTimer = 100;
    other.step(8);
    EXPECT_EQ(other.scene().find("Spark"), nullptr);
}

} // namespace
} // namespace effectstest
