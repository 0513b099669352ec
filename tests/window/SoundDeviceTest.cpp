#include "engine/EngineComponents.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/sound/OpenAlAudioBackend.h"
#include "engine/sound/SoundBackend.h"
#include "tests/support/ScratchDir.h"
#include "tests/window/SoundTestClips.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

namespace {

using namespace engine;
using namespace soundtest;
using Clock = std::chrono::steady_clock;

// OpenAL picks its output driver when it is first used: these tests play on its null output,
// never on the sound card of whoever runs them, and so do the programs they start.
[[maybe_unused]] const bool kNullSoundDriver = setenv("ALSOFT_DRIVERS", "null", 1) == 0;

class SoundDeviceTest : public ::testing::Test {
protected:
    SoundDeviceTest() {
        engine_->log().startCapture();
        registerEngineComponents(engine_->registry());
    }

    AudioSource& source(const AudioClip& c) {
        AudioSource& s = engine_->scene().createNode("Speaker").addComponent<AudioSource>();
        s.clip = c;
        return s;
    }

    int warningCount() const {
        int count = 0;
        for (const LogLine& line : engine_->log().captured()) {
            count += line.level != LogLevel::Info;
        }
        return count;
    }

    testsupport::ScratchDir dir_;
    std::unique_ptr<Engine> engine_ =
        std::make_unique<Engine>(EngineOptions{.contentRoot = dir_.path(), .echoLog = false});
};

// A device mixing in real time: the source reports itself stopped once the clip has played for
// as long as it lasts on the wall clock, and not before.
TEST_F(SoundDeviceTest, PlaysAClipToCompletionOnTheNullDevice) {
    std::unique_ptr<AudioBackend> backend = makeSoundBackend(engine_->log());
    if (!dynamic_cast<OpenAlAudioBackend*>(backend.get())) {
        GTEST_SKIP() << "OpenAL cannot open even its null output: "
                     << engine_->log().captured().back().text;
    }
    installAudio(*engine_, std::move(backend));
    writeToneWav(dir_.path() / "sounds" / "short.wav", 0.3);
    AudioSource& s = source(AudioClip{"sounds/short.wav"});

    const auto start = Clock::now();
    s.play();
    float furthest = 0;
    auto last = start;
    while (s.isPlaying() && Clock::now() - start < std::chrono::seconds(5)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const auto now = Clock::now();
        engine_->step(std::chrono::duration<float>(now - last).count());
        last = now;
        furthest = std::max(furthest, s.time());
    }
    const double played = std::chrono::duration<double>(Clock::now() - start).count();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_GT(furthest, 0.1f);
    EXPECT_GE(played, 0.25);
    EXPECT_LT(played, 2.0);
    EXPECT_EQ(warningCount(), 0);
}

// Without a sound device the game says so once and runs silent, with its sounds still keeping
// time, so that music changes track as it would with sound.
TEST_F(SoundDeviceTest, WithoutADeviceRunsSilentWithOneWarning) {
    std::unique_ptr<AudioBackend> backend =
        makeSoundBackend(engine_->log(), {.deviceName = "No such output"});
    ASSERT_TRUE(dynamic_cast<NullAudioBackend*>(backend.get()));
    installAudio(*engine_, std::move(backend));
    writeToneWav(dir_.path() / "sounds" / "short.wav", 0.3);
    AudioSource& s = source(AudioClip{"sounds/short.wav"});
    s.play();
    for (int i = 0; i < 15; ++i) {
        engine_->step(0.01f);
    }
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.15f, 1e-4);
    for (int i = 0; i < 20; ++i) {
        engine_->step(0.01f);
    }
    EXPECT_FALSE(s.isPlaying());

    ASSERT_EQ(warningCount(), 1);
    const std::string& line = engine_->log().captured().front().text;
    EXPECT_EQ(line.rfind("No sound device: the game runs silent (", 0), 0u) << line;
    EXPECT_NE(line.find("\"No such output\""), std::string::npos) << line;
}

} // namespace
