/*
 * Checks how an Animator samples the tracks of a JSON controller and blends them during a
 * cross-fade. Each test puts an Animator with a controller on a node, advances time with step()
 * and compares the outcome. Transform tracks are written into the nodes below the animator's own
 * node, while the sprite frame and alpha stay in the animator and are read back from it.
 */
#include "tests/engine/animation/AnimationFixture.h"

namespace animationtest {
namespace {

// Compares axis by axis, so a failure shows which axis is off. The report names these lines and
// not the caller's, because the checks sit in a plain function.
void expectNear(const vec3& actual, const vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
    EXPECT_NEAR(actual.z, expected.z, 1e-3);
}

TEST_F(AnimationFixture, TracksDriveChildTransformsAndKeepFramesAndAlphaForTheRenderer) {
    write("animations/door.json", R"({"entry": "Open", "states": {"Open": {"length": 1,
        "tracks": [
            {"target": "Hinge", "property": "rotation",
             "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 90, 0]}]},
            {"target": "Hinge/Panel", "property": "position",
             "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [2, 0, 0]}]},
            {"target": "Hinge/Panel", "property": "scale",
             "keys": [{"time": 0.5, "value": [1, 1, 1]}, {"time": 1, "value": [1, 3, 1]}]},
            {"property": "spriteFrame",
             "keys": [{"time": 0, "value": 0}, {"time": 0.4, "value": 1}, {"time": 0.8, "value": 2}]},
            {"property": "alpha", "keys": [{"time": 0, "value": 1}, {"time": 1, "value": 0}]}
        ]}}})");
    Node& door = scene().createNode("Door");
    Node& hinge = scene().createNode("Hinge", &door);
    Node& panel = scene().createNode("Panel", &hinge);
    Animator& animator = door.addComponent<Animator>();
    animator.setController({"animations/door.json"});
    EXPECT_EQ(animator.alpha(), std::nullopt); // nothing has played yet

    // Two frames of 0.25 s reach the middle of the 1 s clip: the hinge is at 45 of 90 degrees, the
    // panel at 1 of 2 units, and alpha at 0.5 on its way from 1 to 0.
    step(2, 0.25f);
    expectNear(hinge.localEulerAngles(), {0, 45, 0});
    expectNear(panel.localPosition(), {1, 0, 0});
    expectNear(panel.localScale(), {1, 1, 1}); // before its first key, the first key holds
    // At 0.5 s the key at 0.4 has passed and the one at 0.8 has not, so the frame is 1.
    EXPECT_EQ(animator.spriteFrame(), 1);      // frames hold until the next key
    EXPECT_NEAR(*animator.alpha(), 0.5f, 1e-5);
    // The alpha track names no target and so belongs to the animator's own node. Asking for a
    // child that has no such track gives no value rather than a default.
    EXPECT_EQ(animator.alpha("Hinge"), std::nullopt);

    // A one-shot clip holds its last frame.
    step(4, 0.25f);
    // 1.5 s have now passed in a clip of 1 s, so the values are those of the keys at or before
    // time 1.
    expectNear(hinge.localEulerAngles(), {0, 90, 0});
    expectNear(panel.localScale(), {1, 3, 1});
    EXPECT_EQ(animator.spriteFrame(), 2);
    EXPECT_NEAR(*animator.alpha(), 0, 1e-6);
}

TEST_F(AnimationFixture, ACrossFadeBlendsTheTracksOfBothStates) {
    // The fade overlay: pulsing fadeOut takes it from black to clear over the transition.
    write("animations/fade.json", R"({
        "parameters": {"fadeOut": {"type": "bool"}},
        "entry": "Black",
        "states": {
            "Black": {"length": 1, "loop": true, "tracks": [
                {"property": "alpha", "keys": [{"time": 0, "value": 1}]},
                {"target": "Veil", "property": "rotation", "keys": [{"time": 0, "value": [0, 0, 0]}]}]},
            "Clear": {"length": 1, "tracks": [
                {"property": "alpha", "keys": [{"time": 0, "value": 0}]},
                {"target": "Veil", "property": "rotation", "keys": [{"time": 0, "value": [0, 90, 0]}]}]}
        },
        "fromAnyState": [{"to": "Clear", "duration": 1,
                          "conditions": [{"parameter": "fadeOut", "is": true}]}]
    })");
    Node& overlay = scene().createNode("fade");
    Node& veil = scene().createNode("Veil", &overlay);
    Animator& fade = overlay.addComponent<Animator>();
    // Assigned straight to the field here, not through setController(); the next step has to pick
    // it up.
    fade.controller = {"animations/fade.json"};
    step(1, 0.1f);
    EXPECT_NEAR(*fade.alpha(), 1, 1e-6);

    fade.setBool("fadeOut", true);
    step(1, 0.1f);
    fade.setBool("fadeOut", false); // a one-frame pulse starts the whole fade
    // The frame of the pulse gave the fade its first 0.1 s, and these four bring it to 0.5 of 1 s.
    // Each track holds a single key, so the halfway values come from the blend alone: alpha
    // between 1 and 0, the veil between 0 and 90 degrees.
    step(4, 0.1f);
    EXPECT_TRUE(fade.isInTransition());
    EXPECT_NEAR(*fade.alpha(), 0.5f, 1e-5);
    expectNear(veil.localEulerAngles(), {0, 45, 0});
    // 1.1 s since the fade began, which is past its duration of 1 s.
    step(6, 0.1f);
    EXPECT_FALSE(fade.isInTransition());
    EXPECT_NEAR(*fade.alpha(), 0, 1e-6);
}

TEST_F(AnimationFixture, AMissingTrackTargetWarnsOnceAndTheRestStillPlays) {
    Animator& animator = animate(R"({"entry": "Glow", "states": {"Glow": {"length": 1,
        "loop": true, "tracks": [
            {"target": "Gone", "property": "position", "keys": [{"time": 0, "value": [0, 1, 0]}]},
            {"property": "alpha", "keys": [{"time": 0, "value": 0.25}]}]}}})");
    // Three frames run into the missing target, yet the log may hold one line, and the alpha track
    // beside it must still be applied.
    step(3);
    EXPECT_NEAR(*animator.alpha(), 0.25f, 1e-6);
    EXPECT_EQ(log().countLines("Animator on Knight: track target \"Gone\" of "
                               "animations/test.json is not below the node"),
              1);
}

} // namespace
} // namespace animationtest
