/*
 * Checks LegacyAnimation, which plays named clips directly, with no states or parameters. The
 * fixture builds one walker whose default clip starts on activation; the tests then play, fade,
 * stop or disable it and look at which clips are playing, with what time and weight.
 */
#include "tests/engine/animation/AnimationFixture.h"

namespace animationtest {
namespace {

struct LegacyAnimationTest : AnimationFixture {
    // Set up by make() while the fixture is constructed, after the AnimationFixture base whose
    // scene it needs. Each test therefore starts with "Idle" already playing.
    LegacyAnimation& walker = make();

    LegacyAnimation& make() {
        Node& node = scene().createNode("Walker");
        // Kept inactive until the clips and the default clip are set, so that activating the node
        // is what starts "Idle".
        node.setActive(false);
        auto& legacy = node.addComponent<LegacyAnimation>();
        legacy.clips = {{"Idle", 1, true}, {"Walking", 0.8f, true}, {"Wave", 0.5f, false}};
        legacy.clip = "Idle";
        node.setActive(true);
        return legacy;
    }

    // Names come in the order of the clip list, not in the order they were started, so expected
    // lists must follow that order too.
    Lines playing() const {
        Lines out;
        for (const LegacyClip& c : walker.clips) {
            if (walker.isPlaying(c.name)) {
                out.push_back(c.name);
            }
        }
        return out;
    }
};

TEST_F(LegacyAnimationTest, ACrossFadePlaysBothClipsUntilTheOldOneHasFadedOut) {
    EXPECT_EQ(playing(), Lines{"Idle"}); // played automatically
    step(5, 0.1f);

    walker.crossFade("Walking", 0.4f);
    EXPECT_EQ(playing(), (Lines{"Idle", "Walking"}));
    // 0.2 s into a fade of 0.4 s, so both clips weigh one half.
    step(2, 0.1f);
    EXPECT_EQ(playing(), (Lines{"Idle", "Walking"}));
    EXPECT_NEAR(walker.weight("Walking"), 0.5f, 1e-5);
    EXPECT_NEAR(walker.weight("Idle"), 0.5f, 1e-5);
    // After 0.5 s the fade is over and "Idle" has dropped out. "Walking" started from 0 with the
    // fade, hence its time of 0.5.
    step(3, 0.1f);
    EXPECT_EQ(playing(), Lines{"Walking"});
    EXPECT_NEAR(walker.time("Walking"), 0.5f, 1e-5);

    // Fading back to a clip that is still fading out keeps its place.
    walker.crossFade("Idle", 0.4f);
    step(1, 0.1f);
    walker.crossFade("Walking", 0.4f);
    // "Walking" fell from 1 to 0.75 in the frame before and regains 0.25 in this one. Its time
    // runs on from 0.6 to 0.7; a restart would show 0.1.
    step(1, 0.1f);
    EXPECT_NEAR(walker.time("Walking"), 0.7f, 1e-5);
    EXPECT_NEAR(walker.weight("Walking"), 1.0f, 1e-5);
}

TEST_F(LegacyAnimationTest, PlayStopAndAOneShotClipThatEnds) {
    step(3, 0.1f);
    walker.play("Idle");
    EXPECT_NEAR(walker.time("Idle"), 0.3f, 1e-5); // the clip playing goes on

    walker.play("Wave");
    EXPECT_EQ(playing(), Lines{"Wave"});
    step(4, 0.1f);
    EXPECT_TRUE(walker.isPlaying("Wave"));
    // The fifth frame reaches the clip's length of 0.5 s; not looping, it ends and nothing takes
    // its place.
    step(1, 0.1f);
    EXPECT_FALSE(walker.isPlaying());

    walker.play("Walking");
    walker.stop();
    EXPECT_FALSE(walker.isPlaying());

    EXPECT_FALSE(walker.play("Dance"));
    // play() and crossFade() share the report of a missing clip, so the two calls leave one line.
    walker.crossFade("Dance");
    EXPECT_EQ(log().countLines("LegacyAnimation on Walker: no clip \"Dance\""), 1);
}

TEST_F(LegacyAnimationTest, DisablingStopsAndEnablingPlaysTheDefaultClipAgain) {
    walker.play("Walking");
    walker.setEnabled(false);
    EXPECT_FALSE(walker.isPlaying());
    walker.setEnabled(true);
    // The default clip, not "Walking", which was playing when the component was disabled.
    EXPECT_EQ(playing(), Lines{"Idle"});
}

} // namespace
} // namespace animationtest
