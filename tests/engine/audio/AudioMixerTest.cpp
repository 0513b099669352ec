/*
 * Checks the conversion between linear factors and decibels, and the mixer groups whose volume is
 * set in decibels and read back as decibels or as a gain factor. A level goes in through
 * setFloat(), is brought into the mixer's range there, and comes out through getFloat(),
 * volumeDecibels(), gain() or the mixer's gainOf().
 */
#include "engine/audio/AudioMixer.h"
#include "engine/audio/Decibels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using engine::AudioMixer;
using engine::AudioMixerGroup;

TEST(Decibels, AreTwentyTimesTheLogOfTheFactor) {
    const std::pair<float, float> cases[] = {
        {1.0f, 0.0f}, {1.5f, 3.5218252f}, {0.1f, -20.0f}, {2.0f, 6.0205999f}, {0.5f, -6.0205999f}};
    // Each pair is checked in both directions. A factor of 0.1 gives 20 * log10(0.1) = -20 dB, and
    // -20 dB gives 0.1 again.
    for (const auto& [factor, decibels] : cases) {
        EXPECT_NEAR(engine::decibelsFromFactor(factor), decibels, 1e-4) << factor;
        EXPECT_NEAR(engine::factorFromDecibels(decibels), factor, 1e-5) << decibels;
    }
    // Zero and negative factors have no finite logarithm; both count as silence and must not yield
    // NaN.
    EXPECT_EQ(engine::decibelsFromFactor(0.0f), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(engine::decibelsFromFactor(-1.0f), -std::numeric_limits<float>::infinity());
}

TEST(AudioMixer, GroupsExposeVolumeInDecibels) {
    AudioMixer mixer;
    // The addresses are compared: looking a group up by name must give the mixer's own group and
    // not a copy, or changes made through it would be lost.
    ASSERT_EQ(mixer.group("Music"), &mixer.music());
    ASSERT_EQ(mixer.group("Effects"), &mixer.effects());
    EXPECT_EQ(mixer.group("Voices"), nullptr);

    AudioMixerGroup& music = mixer.music();
    ASSERT_TRUE(music.setFloat("volume", engine::decibelsFromFactor(1.5f)));
    float decibels = 0;
    ASSERT_TRUE(music.getFloat("volume", decibels));
    EXPECT_NEAR(decibels, 3.5218f, 1e-3);
    EXPECT_NEAR(mixer.gainOf("Music"), 1.5f, 1e-5);
    EXPECT_FLOAT_EQ(mixer.gainOf("Effects"), 1.0f); // the other group is untouched
    // An empty group name, as for a source routed to no group, leaves the level unchanged.
    EXPECT_FLOAT_EQ(mixer.gainOf(""), 1.0f);

    // Names the group does not expose change nothing and read nothing.
    float untouched = 42;
    // Names are case-sensitive, so "Volume" is not "volume".
    EXPECT_FALSE(music.setFloat("Volume", -10.0f));
    EXPECT_FALSE(music.getFloat("pitch", untouched));
    EXPECT_EQ(untouched, 42);
    // NaN is refused under the right name too. The check after it shows that the level set earlier
    // survived all the refusals.
    EXPECT_FALSE(music.setFloat("volume", std::nanf("")));
    EXPECT_NEAR(music.volumeDecibels(), 3.5218f, 1e-3);
}

TEST(AudioMixer, LevelsStayWithinTheMixersRange) {
    AudioMixerGroup group("Effects");
    // A slider at 0 gives minus infinity: the group falls silent at the floor.
    ASSERT_TRUE(group.setFloat("volume", engine::decibelsFromFactor(0.0f)));
    EXPECT_FLOAT_EQ(group.volumeDecibels(), engine::kMixerFloorDecibels);
    // Exactly zero at the floor, not the tiny factor that the conversion would give.
    EXPECT_FLOAT_EQ(group.gain(), 0.0f);
    // Too high a level is accepted and clamped, so setFloat() still returns true. The gain of 10
    // matches a ceiling of 20 dB.
    ASSERT_TRUE(group.setFloat("volume", 60.0f));
    EXPECT_FLOAT_EQ(group.volumeDecibels(), engine::kMixerCeilingDecibels);
    EXPECT_NEAR(group.gain(), 10.0f, 1e-4);
}

} // namespace
