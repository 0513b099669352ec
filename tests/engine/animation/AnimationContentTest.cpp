/*
 * Tests animation components that are loaded from scene files rather than built in code.
 * Controllers and scenes are written to the scratch content folder, loaded through ContentLoader,
 * and then either stepped and inspected in the running scene or expected to fail with exact error
 * texts. The controller has to be in place before the scene that refers to it is loaded, since
 * loading reports a missing asset.
 */
#include "tests/engine/animation/AnimationFixture.h"

#include "engine/EngineComponents.h"
#include "engine/animation/AnimationCheck.h"
#include "engine/content/ContentLoader.h"

namespace animationtest {
namespace {

Lines texts(const std::vector<ContentError>& errors) {
    Lines out;
    for (const ContentError& e : errors) {
        out.push_back(e.text());
    }
    return out;
}

TEST_F(AnimationFixture, ScenesSetUpAnimatorsAndLegacyAnimations) {
    write("animations/door.json", R"({"parameters": {"open": {"type": "bool"}},
        "entry": "Shut", "states": {"Shut": {"length": 1, "transitions": [
            {"to": "Open", "conditions": [{"parameter": "open", "is": true}]}]},
        "Open": {"length": 1, "tracks": [{"target": "Hinge", "property": "rotation",
            "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 90, 0]}]}]}}})");
    write("scenes/hall.json", R"({"nodes": [
        {"name": "Door", "children": [{"name": "Hinge"}], "components": [
            {"type": "Animator", "controller": "animations/door.json", "speed": 2,
             "updateMode": 1}]},
        {"name": "Walker", "components": [
            {"type": "LegacyAnimation", "clip": "Idle", "clips": [
                {"name": "Idle", "length": 1, "loop": true}, {"name": "Walking", "length": 0.8}]}]}
    ]})");
    const SceneLoadResult loaded = ContentLoader(*engine).loadScene("scenes/hall.json");
    // Stops the test here on a failed load, because the lines below dereference what find and
    // getComponent return.
    ASSERT_TRUE(loaded.ok()) << contenttest::joined(loaded.errors);

    Animator& door = *scene().find("Door")->getComponent<Animator>();
    EXPECT_EQ(door.speed, 2);
    EXPECT_EQ(door.updateMode, AnimationUpdateMode::UnscaledTime);
    door.setBool("open", true);
    time().setTimeScale(0.0001f); // paused; an unscaled animator plays on
    // 0.25 s at speed 2 is 0.5 s of the Open clip, half of its turn from 0 to 90 degrees, hence
    // 45. On scaled time the hinge would hardly have moved.
    step(1, 0.25f);
    EXPECT_NEAR(scene().find("Door/Hinge")->localEulerAngles().y, 45, 1e-3);

    LegacyAnimation& walker = *scene().find("Walker")->getComponent<LegacyAnimation>();
    // Walking has no loop key in the scene, and so reads as false.
    EXPECT_EQ(walker.clips, (std::vector<LegacyClip>{{"Idle", 1, true}, {"Walking", 0.8f, false}}));
    EXPECT_TRUE(walker.isPlaying("Idle"));

    // Copies carry the fields and play on their own.
    Node& copy = scene().instantiate(*scene().find("Door"));
    Animator& copied = *copy.getComponent<Animator>();
    EXPECT_EQ(copied.controller.path, "animations/door.json");
    // The door itself has moved on to Open by now, while its copy begins at the entry state.
    EXPECT_EQ(copied.currentStateName(), "Shut");
}

TEST_F(AnimationFixture, BrokenAnimationFieldsInAScenePointAtTheField) {
    write("scenes/bad.json", R"({"nodes": [{"name": "Walker", "components": [
        {"type": "LegacyAnimation", "clips": [{"name": "Idle", "length": -1}]},
        {"type": "Animator", "controller": "animations/missing.json"}]}]})");
    const SceneLoadResult loaded = ContentLoader(*engine).loadScene("scenes/bad.json");
    const std::string file = (content.root() / "scenes/bad.json").string();
    // Both faults come out of one load. A fault inside the clips list points at the field and
    // names the element in its text.
    EXPECT_EQ(texts(loaded.errors),
              (Lines{file + ": /nodes/0/components/0/clips: element 0: the length of clip "
                            "\"Idle\" must be a number of seconds above 0, got -1",
                     file + ": /nodes/0/components/1/controller: missing asset "
                            "\"animations/missing.json\""}));
}

} // namespace
} // namespace animationtest
