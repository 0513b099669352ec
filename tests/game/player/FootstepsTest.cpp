/*
 * Checks that step events on a body become sounds on another node's audio source, first by calling
 * the events directly and then through the walk animation. Both tests build a whole engine, wire
 * `soundsGO` and `footSounds` by hand, and judge the result by the source's `isPlaying()` after
 * stepping frames. The first uses a generated sound in a scratch folder, the second the game's own
 * content.
 */
#include "game/player/Footsteps.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "game/app/GameEngine.h"
#include "tests/engine/audio/SoundFiles.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <memory>

namespace playertest {
namespace {

using namespace engine;
using namespace game;

// The body's step events sound on the source of `soundsGO`; an empty list stays silent.
TEST(FootstepsTest, EachEventPlaysOneClipOfItsList) {
    testsupport::ScratchDir dir;
    GameEngineOptions options;
    options.engine = EngineOptions{.contentRoot = dir.path(), .echoLog = false};
    options.bindings = false;
    options.platformConfig = false;
    const auto made = makeGameEngine(options);
    Engine& engine = *made;
    // 500 frames at 1000 per second last 0.5 s, so the clip still sounds when `isPlaying()` is
    // read one 0.02 s frame after the event.
    audiotest::writeFile(dir.path() / "sounds" / "step.wav",
                         audiotest::wavBytes({.channels = 1, .rate = 1000, .frames = 500}));

    Node& body = engine.scene().createNode("Body");
    Node& sounds = engine.scene().createNode("Sounds", &body);
    AudioSource& source = sounds.addComponent<AudioSource>();
    auto& steps = body.addComponent<Footsteps>();
    steps.soundsGO = &sounds;
    steps.footSounds = {AudioClip{"sounds/step.wav"}, AudioClip{"sounds/step.wav"}};
    engine.step(0.02f);

    steps.Horseshoe();
    steps.Water();
    engine.step(0.02f);
    EXPECT_FALSE(source.isPlaying());

    EXPECT_TRUE(steps.call("Footstep")); // as the animation event calls it
    engine.step(0.02f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_TRUE(source.clip.path.empty()); // a one-shot: the source's own clip is left alone
}

// The body's own controller steps while the player walks, and stands silent.
TEST(FootstepsTest, TheBodysWalkSoundsItsSteps) {
    const auto made = makeGameEngine(
        {.engine = {.contentRoot = std::string(NC_SOURCE_DIR) + "/content", .echoLog = false}});
    Engine& engine = *made;
    Node& body = engine.scene().createNode("TPC_Knight");
    auto& animator = body.addComponent<Animator>();
    animator.controller = AssetPath{"animations/tp_knight.json"};
    AudioSource& source = engine.scene().createNode("Footsteps").addComponent<AudioSource>();
    auto& steps = body.addComponent<Footsteps>();
    steps.soundsGO = &source.node();
    steps.footSounds = {AudioClip{"sounds/step_1.wav"}};

    const auto stepsHeardIn = [&](float seconds) {
        // Counts the frames in which the source goes from silent to playing. A step that starts
        // while the last clip still sounds adds nothing, so the walk is held to a minimum count,
        // not an exact one.
        int heard = 0;
        for (float t = 0; t < seconds; t += 0.02f) {
            const bool before = source.isPlaying();
            engine.step(0.02f);
            heard += !before && source.isPlaying() ? 1 : 0;
        }
        return heard;
    };
    EXPECT_EQ(stepsHeardIn(1), 0);
    animator.setBool("walking", true);
    EXPECT_GE(stepsHeardIn(1.8f), 3);
    animator.setBool("walking", false);
    // The count of this half second is dropped, as a step may still sound while the walk ends;
    // only the second after it must be silent.
    stepsHeardIn(0.5f);
    EXPECT_EQ(stepsHeardIn(1), 0);
}

} // namespace
} // namespace playertest
