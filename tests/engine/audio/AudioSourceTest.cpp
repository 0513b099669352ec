/*
 * Checks AudioSource from its fields and calls through the Audio service to the backend, using a
 * backend that makes no sound but records its voices. The fixture writes short WAV files into a
 * scratch content folder, and the tests play them and step the engine by hand. Calls such as
 * play(), stop() and setEnabled() act at once, while changed fields and the passing of time reach
 * the voices in the next step. State is therefore checked on the source, in the service's count
 * and in the backend's voices.
 */
#include "engine/audio/AudioSource.h"
#include "engine/EngineComponents.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/reflect/ComponentRegistry.h"
#include "tests/engine/audio/SoundFiles.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace engine;
using namespace audiotest;

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        // Warnings are part of what is tested, so capture starts before anything can log. The
        // component types are registered so that the loader can create an AudioSource by its name.
        engine_->log().startCapture();
        registerEngineComponents(engine_->registry());
    }

    // A clip of `seconds` under content/sounds/.
    AudioClip clip(const std::string& name, double seconds) {
        // Adding 0.5 before the cast rounds to the nearest frame. 0.3 s at 1000 Hz becomes 300
        // even if the product falls just short of it.
        writeFile(dir_.path() / "sounds" / name,
                  wavBytes({.channels = 1,
                            .rate = 1000,
                            .frames = static_cast<std::uint32_t>(seconds * 1000 + 0.5)}));
        // The path is relative to the content root, unlike the full path the file was written to.
        return AudioClip{"sounds/" + name};
    }

    AudioSource& source(const AudioClip& c) {
        AudioSource& s = engine_->scene().createNode("Speaker").addComponent<AudioSource>();
        s.clip = c;
        return s;
    }

    void step(int frames, float delta = 0.1f) {
        for (int i = 0; i < frames; ++i) {
            engine_->step(delta);
        }
    }

    // The cast is unchecked. It holds as long as installAudio() without further arguments sets up
    // a NullAudioBackend.
    NullAudioBackend& backend() { return static_cast<NullAudioBackend&>(audio_.backend()); }
    // The one voice sounding, as the backend was last told.
    const NullAudioBackend::Voice& onlyVoice() {
        // To be called while exactly one voice sounds, because the first entry is what gets
        // returned. The result refers into the backend's own map and is not a copy.
        EXPECT_EQ(backend().voices().size(), 1u);
        return backend().voices().begin()->second;
    }

    // The order of these members matters: the engine takes its content root from dir_, and the
    // audio service is installed into the finished engine. They are destroyed in reverse, so the
    // folder outlives the engine.
    testsupport::ScratchDir dir_;
    std::unique_ptr<Engine> engine_ =
        std::make_unique<Engine>(EngineOptions{.contentRoot = dir_.path(), .echoLog = false});
    Audio& audio_ = installAudio(*engine_);
};

// The music player waits for its source to stop to change track; that must happen in real time
// also while the pause menu holds the game at a time scale of 0.0001.
TEST_F(AudioSourceTest, StopsWhenItsClipHasPlayedOutInRealTime) {
    for (const float timeScale : {1.0f, 0.0001f}) {
        SCOPED_TRACE(timeScale);
        engine_->time().setTimeScale(timeScale);
        AudioSource& s = source(clip("one-second.wav", 1.0));
        s.play();
        EXPECT_TRUE(s.isPlaying());
        EXPECT_FLOAT_EQ(s.time(), 0.0f);
        // 0.9 s of the 1 s clip, counted in unscaled time. At a scale of 0.0001 scaled time would
        // hardly have moved.
        step(9);
        EXPECT_TRUE(s.isPlaying());
        EXPECT_NEAR(s.time(), 0.9f, 1e-4);
        // 1.1 s, past the end. The source has stopped by itself and its position is back at 0.
        step(2);
        EXPECT_FALSE(s.isPlaying());
        EXPECT_FLOAT_EQ(s.time(), 0.0f);
        EXPECT_EQ(audio_.soundingSourceCount(), 0u);
        EXPECT_TRUE(backend().voices().empty());
        s.node().destroy();
        // Destruction takes effect in a step, which clears this round's source away before the
        // next one creates its own.
        step(1);
    }
}

TEST_F(AudioSourceTest, LoopingClipWrapsAndKeepsPlaying) {
    AudioSource& s = source(clip("loop.wav", 1.0));
    s.loop = true;
    s.play();
    // 2.5 s are two full passes of the 1 s clip and half of a third.
    step(25);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.5f, 1e-3);
    // Turning the loop off lets it end at the end of the current pass.
    s.loop = false;
    // From 0.5 to 0.9 s of the last pass, so it still sounds; the two frames after that go past
    // the end.
    step(4);
    EXPECT_TRUE(s.isPlaying());
    step(2);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsPauseHoldsAndStopRewinds) {
    AudioSource& s = source(clip("two-seconds.wav", 2.0));
    s.play();
    step(5);
    s.play();
    EXPECT_FLOAT_EQ(s.time(), 0.0f) << "play() starts over";

    step(5);
    s.pause();
    EXPECT_FALSE(s.isPlaying());
    // 3 s of pause, longer than the whole clip, so a position that crept on would show.
    step(30);
    EXPECT_NEAR(s.time(), 0.5f, 1e-4) << "a paused source keeps its place";
    s.unPause();
    step(5);
    EXPECT_NEAR(s.time(), 1.0f, 1e-4);

    s.stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_FLOAT_EQ(s.time(), 0.0f);
    s.setTime(1.5f);
    s.play();
    EXPECT_NEAR(s.time(), 1.5f, 1e-4) << "a position set while stopped is where play() begins";
    // From 1.5 s these 0.6 s pass the end at 2 s. Had play() begun at 0, the source would still be
    // playing.
    step(6);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, ChangingTheClipStopsTheOldOne) {
    AudioSource& s = source(clip("a.wav", 5.0));
    s.play();
    step(1);
    s.clip = clip("b.wav", 5.0);
    // Assigning the field calls nothing on the source. The step notices that the clip is another
    // one and stops the old voice.
    step(1);
    EXPECT_FALSE(s.isPlaying()) << "the music player must play() the new clip itself";
    s.play();
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(onlyVoice().start.file.filename(), "b.wav");

    // The rain removes its clip: play() then sounds nothing.
    s.clip = {};
    // No step comes in between, so play() itself has to look at the clip as it is now.
    s.play();
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipAndEndByThemselves) {
    AudioSource& s = source(clip("long.wav", 10.0));
    const AudioClip coins = clip("coins.wav", 0.3);
    s.playOneShot(coins, 0.5f);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(s.clip.path, "sounds/long.wav") << "a one-shot leaves the clip alone";
    // The volume given to playOneShot() reaches the voice as its gain, with the source's own
    // volume left as it was.
    EXPECT_FLOAT_EQ(onlyVoice().params.gain, 0.5f);
    // 0.4 s outlast the 0.3 s clip. isPlaying() was true for the one-shot alone and turns false
    // with it.
    step(4);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(backend().voices().empty());

    s.play();
    s.playOneShot(coins);
    s.playOneShot(coins);
    // The clip and two one-shots of the same sound: a second one-shot neither replaces the first
    // nor interrupts the clip.
    EXPECT_EQ(backend().voices().size(), 3u);
    s.stop();
    EXPECT_TRUE(backend().voices().empty()) << "stop() silences the one-shots too";
}

TEST_F(AudioSourceTest, GainFollowsVolumeMuteAndTheMixerGroupEveryFrame) {
    AudioSource& s = source(clip("music.wav", 10.0));
    s.outputGroup = {"Music"};
    s.volume = 0.8f;
    s.play();
    audio_.mixer().music().setFloat("volume", -20.0f); // a factor of 0.1
    step(1);
    // The source's volume times the factor of its group: 0.8 * 0.1 = 0.08.
    EXPECT_NEAR(onlyVoice().params.gain, 0.08f, 1e-5);

    s.volume = 0; // the pause menu
    step(1);
    EXPECT_FLOAT_EQ(onlyVoice().params.gain, 0.0f);
    EXPECT_TRUE(s.isPlaying()) << "a silent source still plays on";

    // Full volume again, so that the silence checked next can come only from mute.
    s.volume = 1;
    s.mute = true;
    s.pitch = 2;
    step(1);
    EXPECT_FLOAT_EQ(onlyVoice().params.gain, 0.0f);
    // Three frames of 0.1 s, the last at double rate. The two silent frames count as well.
    EXPECT_NEAR(s.time(), 0.1f + 0.1f + 0.2f, 1e-4) << "pitch is the playback rate";
}

TEST_F(AudioSourceTest, DisablingOrDeactivatingStopsAndPlayOnAwakeStarts) {
    AudioSource& s = source(clip("ambience.wav", 10.0));
    s.play();
    // Stops the voice at once, without waiting for a step.
    s.setEnabled(false);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(backend().voices().empty());

    s.playOnAwake = true;
    // playOnAwake applies each time the source is enabled, and below also when its node becomes
    // active again.
    s.setEnabled(true);
    EXPECT_TRUE(s.isPlaying());
    s.node().setActive(false);
    EXPECT_TRUE(backend().voices().empty());
    s.node().setActive(true);
    EXPECT_TRUE(s.isPlaying());

    s.node().destroy();
    // The voice of a destroyed node goes with the step that carries out the destruction.
    step(1);
    EXPECT_TRUE(backend().voices().empty());
    EXPECT_EQ(audio_.soundingSourceCount(), 0u);
}

TEST_F(AudioSourceTest, ListenerAndSourcePositionsReachTheBackend) {
    Node& camera = engine_->scene().createNode("Camera");
    camera.setPosition({1, 2, 3});
    camera.setEulerAngles({0, 90, 0});
    audio_.setListener(&camera);
    AudioSource& s = source(clip("torch.wav", 10.0));
    s.node().setPosition({5, 0, 0});
    s.spatialBlend = 1;
    s.minDistance = 20;
    s.maxDistance = 30;
    s.play();
    // Positions and distances are handed to the backend during the step.
    step(1);
    EXPECT_EQ(backend().listener().position, vec3(1, 2, 3));
    // A turn of 90 degrees about the y axis points the camera along +x.
    EXPECT_NEAR(backend().listener().forward.x, 1.0f, 1e-5);
    const NullAudioBackend::Voice& v = onlyVoice();
    EXPECT_EQ(v.params.position, vec3(5, 0, 0));
    EXPECT_FLOAT_EQ(v.params.spatialBlend, 1.0f);
    EXPECT_FLOAT_EQ(v.params.minDistance, 20.0f);
    EXPECT_FLOAT_EQ(v.params.maxDistance, 30.0f);

    camera.destroy();
    // The service must let go of the listener when its node is destroyed, or it would keep a
    // pointer to a node that is gone.
    step(1);
    EXPECT_EQ(audio_.listener(), nullptr);
}

TEST_F(AudioSourceTest, UnplayableClipIsReportedOnceAndStaysSilent) {
    // Just "RIFF" and a size, with no "WAVE" after it, so the file exists but cannot be read as a
    // clip.
    writeFile(dir_.path() / "sounds" / "broken.wav", Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0});
    AudioSource& s = source(AudioClip{"sounds/broken.wav"});
    s.play();
    s.play();
    EXPECT_FALSE(s.isPlaying());
    int warnings = 0;
    for (const LogLine& line : engine_->log().captured()) {
        if (line.level == LogLevel::Warning && line.text.find("broken.wav") != std::string::npos) {
            ++warnings;
            // The warning has to pass on the reason that the file reader gave.
            EXPECT_NE(line.text.find("not a WAVE file"), std::string::npos) << line.text;
        }
    }
    EXPECT_EQ(warnings, 1);

    // Another clip on the same source is reported in its own right; the earlier warning does not
    // silence it.
    s.clip = {"sounds/missing.ogg"};
    s.play();
    EXPECT_TRUE(engine_->log().hasLine("Cannot play an audio clip: missing audio clip "
                                       "\"sounds/missing.ogg\""));
}

TEST_F(AudioSourceTest, WithoutTheServiceASourceWarnsOnceAndPlaysNothing) {
    // An engine without installAudio(), so the source finds no service to play through. The second
    // play() must add no second warning.
    Engine bare(EngineOptions{.echoLog = false});
    bare.log().startCapture();
    AudioSource& s = bare.scene().createNode("Speaker").addComponent<AudioSource>();
    s.clip = {"sounds/a.wav"};
    s.play();
    s.play();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(bare.log().countLines(
                  "AudioSource on Speaker plays nothing: the engine has no audio service"),
              1);
}

// Content names clips and groups; a wrong kind of file or an unknown group is refused on load.
TEST_F(AudioSourceTest, ContentSetsClipAndGroupAndRefusesWrongOnes) {
    clip("theme.wav", 3.0);
    // The file exists, so what gets it refused is its kind and not its absence.
    std::ofstream(dir_.path() / "sounds" / "theme.mp3") << "ID3";
    // Writes a scene with the given clip and group, replacing the one before, and loads it. The
    // strings go into the JSON as they are, so they must not need escaping.
    const auto scene = [&](const std::string& clipPath, const std::string& group) {
        const auto file = dir_.path() / "scene.json";
        std::ofstream(file, std::ios::trunc)
            << R"({"nodes": [{"name": "MusicPlayer", "components": [{"type": "AudioSource", )"
            << R"("clip": ")" << clipPath << R"(", "outputGroup": ")" << group
            << R"(", "loop": true, "volume": 0.5, "playOnAwake": true}]}]})";
        return ContentLoader(*engine_).loadScene(file);
    };

    SceneLoadResult good = scene("sounds/theme.wav", "Music");
    ASSERT_TRUE(good.ok()) << good.errors.front().text();
    AudioSource* s = engine_->scene().find("MusicPlayer")->getComponent<AudioSource>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->clip.path, "sounds/theme.wav");
    EXPECT_EQ(s->outputGroup.name, "Music");
    // No play() was called: "playOnAwake" started the source as part of loading.
    EXPECT_TRUE(s->isPlaying());

    SceneLoadResult wrongKind = scene("sounds/theme.mp3", "Music");
    // Exactly one error, so the valid group beside it was accepted. The message begins with the
    // place of the fault in the JSON file.
    ASSERT_EQ(wrongKind.errors.size(), 1u);
    EXPECT_NE(wrongKind.errors[0].text().find(
                  "/nodes/0/components/0/clip: audio clip \"sounds/theme.mp3\" is not a .wav or "
                  ".ogg file"),
              std::string::npos)
        << wrongKind.errors[0].text();

    SceneLoadResult wrongGroup = scene("sounds/theme.wav", "Voices");
    ASSERT_EQ(wrongGroup.errors.size(), 1u);
    EXPECT_NE(wrongGroup.errors[0].text().find("unknown mixer group \"Voices\""),
              std::string::npos);

    // An empty group name is no error, so the missing file is the single fault reported.
    SceneLoadResult missing = scene("sounds/none.ogg", "");
    ASSERT_EQ(missing.errors.size(), 1u);
    EXPECT_NE(missing.errors[0].text().find("missing asset"), std::string::npos)
        << missing.errors[0].text();
}

} // namespace
