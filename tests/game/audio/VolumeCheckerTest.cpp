#include "game/audio/VolumeChecker.h"
#include "engine/audio/Decibels.h"
#include "engine/audio/NullAudioBackend.h"
#include "tests/game/audio/SoundScene.h"

#include <gtest/gtest.h>

namespace soundtest {
namespace {

using engine::AudioMixerGroupRef;
using game::VolumeChecker;

// The stored linear factors become the groups' decibels when the scene starts; a factor never
// chosen is stored as 1.5 first, so the level stays finite.
TEST(VolumeChecker, SetsEachGroupFromItsStoredFactor) {
    struct Case {
        float music, sfx;             // stored before the scene starts; 0 for never chosen
        float musicDb, sfxDb;         // the groups' levels after it started
        float musicStored, sfxStored; // the factors stored after it started
    };
    const Case cases[] = {
        {0, 0, 3.5218f, 3.5218f, 1.5f, 1.5f}, // first start
        {1, 1, 0, 0, 1, 1},
        {0.1f, 1.5f, -20, 3.5218f, 0.1f, 1.5f},
        {2, 0, 6.0206f, 3.5218f, 2, 1.5f}, // each key on its own
        {0.0001f, 0.5f, engine::kMixerFloorDecibels, -6.0206f, 0.0001f, 0.5f}, // -80 dB is silence
        {-1, 1, 3.5218f, 0, 1.5f, 1}, // a broken store reads as the default factor, not NaN
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.music << " " << c.sfx);
        SoundScene level;
        if (c.music != 0) {
            level.settings().setFloat("musicFactor", c.music);
        }
        if (c.sfx != 0) {
            level.settings().setFloat("sfxFactor", c.sfx);
        }
        level.scene().createNode("Volume").addComponent<VolumeChecker>();
        level.step();
        EXPECT_NEAR(level.mixer().music().volumeDecibels(), c.musicDb, 1e-3);
        EXPECT_NEAR(level.mixer().effects().volumeDecibels(), c.sfxDb, 1e-3);
        EXPECT_FLOAT_EQ(level.settings().getFloat("musicFactor"), c.musicStored);
        EXPECT_FLOAT_EQ(level.settings().getFloat("sfxFactor"), c.sfxStored);
    }
}

// A sound routed to the effects group is heard at the stored factor; a checker without a group
// leaves that group alone but still stores the first factor.
TEST(VolumeChecker, RoutedSourcesFollowAndAMissingGroupIsSkipped) {
    SoundScene level;
    level.settings().setFloat("sfxFactor", 0.5f);
    level.mixer().music().setFloat("volume", -12);
    auto& checker = level.scene().createNode("Volume").addComponent<VolumeChecker>();
    checker.AudioMixerMusic = AudioMixerGroupRef{};
    engine::AudioSource& swing = level.source("Swing", "coins.wav");
    swing.outputGroup = {"Effects"};
    swing.volume = 0.8f;
    level.step();
    swing.play();
    level.step();

    EXPECT_FLOAT_EQ(level.mixer().music().volumeDecibels(), -12);
    EXPECT_FLOAT_EQ(level.settings().getFloat("musicFactor"), 1.5f);
    auto& backend =
        static_cast<engine::NullAudioBackend&>(level.engine->service<engine::Audio>()->backend());
    ASSERT_EQ(backend.voices().size(), 1u);
    EXPECT_NEAR(backend.voices().begin()->second.params.gain, 0.4f, 1e-5);
}

} // namespace
} // namespace soundtest
