#include "engine/EngineComponents.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/sound/OpenAlAudioBackend.h"
#include "engine/sound/OpenAlStream.h"
#include "game/app/GameEngine.h"
#include "tests/support/ScratchDir.h"
#include "tests/window/SoundTestClips.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace engine;
using namespace soundtest;

constexpr int kRate = 48000;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFramesPerStep = kRate / 60;

// The game's whole engine playing through OpenAL on a loopback device: each step renders one
// frame's worth of the mix, so the device's clock follows the engine's exactly.
class SoundTest : public ::testing::Test {
protected:
    void SetUp() override { open(); }

    // The game's engine with the loopback device as its sound output, handed in as the
    // executable hands in the real one.
    void open(const SoundOptions& options = {}) {
        std::string fault;
        game::GameEngineOptions geo;
        geo.engine = EngineOptions{.contentRoot = dir_.path(), .echoLog = false};
        geo.bindings = false;
        geo.platformConfig = false;
        backend_ = nullptr;
        geo.makeAudioBackend = [&](Log& log) -> std::unique_ptr<AudioBackend> {
            auto backend = OpenAlAudioBackend::openLoopback(log, kRate, options, fault);
            backend_ = backend.get();
            return backend;
        };
        engine_ = game::makeGameEngine(geo);
        if (!backend_) {
            GTEST_SKIP() << "No OpenAL loopback device: " << fault;
        }
        audio_ = engine_->service<Audio>();
    }

    // A sine tone of `seconds` under content/sounds/.
    AudioClip clip(const std::string& name, double seconds, int channels = 1) {
        writeToneWav(dir_.path() / "sounds" / name, seconds, channels, kRate, 0.25f);
        return AudioClip{"sounds/" + name};
    }

    AudioSource& source(const AudioClip& c, vec3 position = vec3(0)) {
        Node& node = engine_->scene().createNode("Speaker " + std::to_string(++speakers_));
        node.setPosition(position);
        AudioSource& s = node.addComponent<AudioSource>();
        s.clip = c;
        return s;
    }

    // Steps the engine `frames` times and returns what the device played meanwhile.
    std::vector<float> play(int frames) {
        std::vector<float> mix;
        std::vector<float> block(2 * kFramesPerStep);
        for (int i = 0; i < frames; ++i) {
            engine_->step(kFrame);
            backend_->render(block);
            mix.insert(mix.end(), block.begin(), block.end());
        }
        return mix;
    }

    std::vector<LogLine> warnings() const {
        std::vector<LogLine> lines;
        for (const LogLine& line : engine_->log().captured()) {
            if (line.level != LogLevel::Info) {
                lines.push_back(line);
            }
        }
        return lines;
    }

    testsupport::ScratchDir dir_;
    std::unique_ptr<Engine> engine_;
    OpenAlAudioBackend* backend_ = nullptr;
    Audio* audio_ = nullptr;
    int speakers_ = 0;
};

struct LevelCase {
    const char* name;
    float volume;
    bool mute;
    float groupDecibels;
    double level; // of the mix, relative to a source at full volume in a group at 0 dB

    friend void PrintTo(const LevelCase& c, std::ostream* out) { *out << c.name; }
};

class SoundLevelTest : public SoundTest, public ::testing::WithParamInterface<LevelCase> {};

// What reaches the speakers is the source's volume times its group's level in decibels; the
// mixer's floor is silence, not merely quiet.
TEST_P(SoundLevelTest, MixesAtTheSourceVolumeTimesTheGroupLevel) {
    const LevelCase& c = GetParam();
    const AudioClip tone = clip("tone.wav", 2.0);
    AudioSource& reference = source(tone);
    reference.play();
    const std::vector<float> full = play(6);
    reference.stop();
    play(2);

    ASSERT_TRUE(audio_->mixer().effects().setFloat("volume", c.groupDecibels));
    AudioSource& s = source(tone);
    s.outputGroup = {"Effects"};
    s.volume = c.volume;
    s.mute = c.mute;
    s.play();
    const std::vector<float> mix = play(6);

    ASSERT_GT(rms(full, 0), 0.1);
    if (c.level == 0) {
        EXPECT_EQ(peak(mix), 0.0f);
    } else {
        EXPECT_NEAR(rms(mix, 0) / rms(full, 0), c.level, 0.03 * c.level);
        EXPECT_NEAR(rms(mix, 1) / rms(full, 1), c.level, 0.03 * c.level);
    }
    EXPECT_TRUE(warnings().empty());
}

INSTANTIATE_TEST_SUITE_P(Levels, SoundLevelTest,
                         ::testing::Values(LevelCase{"FullVolume", 1.0f, false, 0.0f, 1.0},
                                           LevelCase{"GroupAtMinus20dB", 1.0f, false, -20.0f, 0.1},
                                           LevelCase{"HalfVolumeGroupAtPlus12dB", 0.5f, false,
                                                     12.0f, 1.99},
                                           LevelCase{"GroupAtTheFloor", 1.0f, false, -80.0f, 0.0},
                                           LevelCase{"Muted", 1.0f, true, 0.0f, 0.0},
                                           LevelCase{"VolumeZero", 0.0f, false, 0.0f, 0.0}),
                         [](const auto& tested) { return std::string(tested.param.name); });

enum class Side { Left, Centre, Right };

struct PlaceCase {
    const char* name;
    vec3 listenerPosition;
    float listenerYaw; // degrees; 90 faces +x
    vec3 sourcePosition;
    float spatialBlend;
    int channels;
    Side heard;

    friend void PrintTo(const PlaceCase& c, std::ostream* out) { *out << c.name; }
};

class SoundPlaceTest : public SoundTest, public ::testing::WithParamInterface<PlaceCase> {};

// The listener's node carries the ears: a sound to the right of where it faces is louder in the
// right channel, whichever way the game's (left-handed) axes turn it.
TEST_P(SoundPlaceTest, PlacesSoundsAroundTheListener) {
    const PlaceCase& c = GetParam();
    Node& ears = engine_->scene().createNode("Ears");
    ears.setPosition(c.listenerPosition);
    ears.setRotation(quatFromEuler({0, c.listenerYaw, 0}));
    audio_->setListener(&ears);
    AudioSource& s = source(clip("tone.wav", 2.0, c.channels), c.sourcePosition);
    s.spatialBlend = c.spatialBlend;
    s.maxDistance = 1000;
    s.play();
    const std::vector<float> mix = play(6);

    const double left = rms(mix, 0);
    const double right = rms(mix, 1);
    ASSERT_GT(left + right, 0.01);
    switch (c.heard) {
    case Side::Left:
        EXPECT_GT(left, 2 * right);
        break;
    case Side::Right:
        EXPECT_GT(right, 2 * left);
        break;
    case Side::Centre:
        EXPECT_NEAR(left, right, 0.02 * (left + right));
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Places, SoundPlaceTest,
    ::testing::Values(
        PlaceCase{"RightOfTheListener", vec3(0), 0, {5, 0, 0}, 1, 1, Side::Right},
        PlaceCase{"LeftOfTheListener", vec3(0), 0, {-5, 0, 0}, 1, 1, Side::Left},
        PlaceCase{"AheadOfTheListener", vec3(0), 0, {0, 0, 5}, 1, 1, Side::Centre},
        PlaceCase{"ListenerTurnedAround", vec3(0), 180, {5, 0, 0}, 1, 1, Side::Left},
        PlaceCase{"ListenerFacingRight", vec3(0), 90, {0, 0, 5}, 1, 1, Side::Left},
        PlaceCase{"ListenerAwayFromTheOrigin", {0, 0, 10}, 90, {0, 0, 5}, 1, 1, Side::Right},
        PlaceCase{"StereoClipPlaced", vec3(0), 0, {5, 0, 0}, 1, 2, Side::Right},
        PlaceCase{"FlatSourceFarRight", vec3(0), 0, {50, 0, 0}, 0, 1, Side::Centre}),
    [](const auto& tested) { return std::string(tested.param.name); });

struct DistanceCase {
    const char* name;
    SoundDistanceModel model;
    float minDistance;
    float maxDistance;
    float distance;
    float spatialBlend;
    double level; // relative to the same clip played flat

    friend void PrintTo(const DistanceCase& c, std::ostream* out) { *out << c.name; }
};

class SoundDistanceTest : public SoundTest, public ::testing::WithParamInterface<DistanceCase> {
protected:
    void SetUp() override { open({.distanceModel = GetParam().model}); }
};

// Inside its minimum distance a sound is at full level; beyond, it fades as the distance model
// says, the linear one to nothing at the maximum distance. A partial spatial blend fades less.
TEST_P(SoundDistanceTest, FadesWithDistance) {
    const DistanceCase& c = GetParam();
    const AudioClip tone = clip("tone.wav", 2.0);
    const auto heard = [&](float spatialBlend) {
        AudioSource& s = source(tone, {0, 0, c.distance});
        s.spatialBlend = spatialBlend;
        s.minDistance = c.minDistance;
        s.maxDistance = c.maxDistance;
        s.play();
        const std::vector<float> mix = play(6);
        s.stop();
        play(2);
        return rms(mix, 0) + rms(mix, 1);
    };
    const double flat = heard(0);
    ASSERT_GT(flat, 0.05);
    EXPECT_NEAR(heard(c.spatialBlend) / flat, c.level, 0.02);
}

INSTANTIATE_TEST_SUITE_P(
    Models, SoundDistanceTest,
    ::testing::Values(
        DistanceCase{"InverseInsideMin", SoundDistanceModel::InverseClamped, 2, 100, 1.5, 1, 1.0},
        DistanceCase{"InverseTwiceMin", SoundDistanceModel::InverseClamped, 2, 100, 4, 1, 0.5},
        DistanceCase{"InverseHoldsBeyondMax", SoundDistanceModel::InverseClamped, 2, 8, 50, 1,
                     0.25},
        DistanceCase{"InverseHalfBlend", SoundDistanceModel::InverseClamped, 2, 100, 4, 0.5,
                     2.0 / 3.0},
        DistanceCase{"LinearHalfway", SoundDistanceModel::Linear, 1, 11, 6, 1, 0.5},
        DistanceCase{"LinearBeyondMax", SoundDistanceModel::Linear, 1, 11, 20, 1, 0.0}),
    [](const auto& tested) { return std::string(tested.param.name); });

struct EndCase {
    const char* name;
    bool loop;
    float pitch;
    bool oneShot;
    double heardFor; // seconds of real time, of a 0.25 s clip

    friend void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }
};

class SoundEndTest : public SoundTest, public ::testing::WithParamInterface<EndCase> {};

// The device says when a clip has played out, and the source then reports itself stopped:
// a music player that waits for that changes track on time.
TEST_P(SoundEndTest, PlaysUntilTheClipHasPlayedOut) {
    const EndCase& c = GetParam();
    const AudioClip tone = clip("quarter.wav", 0.25);
    AudioSource& s = source(c.oneShot ? AudioClip{} : tone);
    s.loop = c.loop;
    s.pitch = c.pitch;
    if (c.oneShot) {
        s.playOneShot(tone);
    } else {
        s.play();
    }
    const int before = static_cast<int>(c.heardFor * 60 * 0.9);
    const std::vector<float> early = play(before);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_GT(rms(std::span(early).last(2 * kFramesPerStep), 0), 0.05);
    if (!c.oneShot) {
        const double position = std::fmod(before * kFrame * c.pitch, 0.25);
        EXPECT_NEAR(s.time(), position, 2 * kFrame);
    }
    const std::vector<float> late = play(static_cast<int>(c.heardFor * 60 * 0.2) + 2);
    EXPECT_EQ(s.isPlaying(), c.loop);
    EXPECT_EQ(audio_->soundingSourceCount(), c.loop ? 1u : 0u);
    if (!c.loop) {
        EXPECT_EQ(peak(std::span(late).last(2 * kFramesPerStep)), 0.0f);
    }
    EXPECT_TRUE(warnings().empty());
}

INSTANTIATE_TEST_SUITE_P(Ends, SoundEndTest,
                         ::testing::Values(EndCase{"Once", false, 1, false, 0.25},
                                           EndCase{"Looping", true, 1, false, 1.0},
                                           EndCase{"TwiceAsFast", false, 2, false, 0.125},
                                           EndCase{"OneShot", false, 1, true, 0.25}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(SoundTest, PausedSoundHoldsItsPlaceAndResumesThere) {
    AudioSource& s = source(clip("tone.wav", 2.0));
    s.setTime(0.5f);
    s.play();
    play(6);
    s.pause();
    const float pausedAt = s.time();
    EXPECT_NEAR(pausedAt, 0.6f, 2 * kFrame);
    EXPECT_FALSE(s.isPlaying());
    const std::vector<float> paused = play(30);
    EXPECT_EQ(peak(std::span(paused).last(2 * kFramesPerStep * 20)), 0.0f);
    EXPECT_FLOAT_EQ(s.time(), pausedAt);

    s.unPause();
    play(6);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), pausedAt + 0.1f, 2 * kFrame);

    s.setTime(1.5f);
    EXPECT_NEAR(s.time(), 1.5f, 1e-3);
    play(6);
    EXPECT_NEAR(s.time(), 1.6f, 2 * kFrame);
    EXPECT_TRUE(warnings().empty());
}

// Playing a source that OpenAL has stopped starts it again from the top: a voice that has played
// out must stay over whatever it is told.
TEST_F(SoundTest, APlayedOutVoiceStaysOver) {
    writeToneWav(dir_.path() / "short.wav", 0.05);
    VoiceStart start;
    start.file = dir_.path() / "short.wav";
    start.duration = 0.05;
    const VoiceId voice = backend_->startVoice(start);
    play(6);
    ASSERT_EQ(backend_->voiceState(voice), VoiceState::Finished);
    backend_->setVoicePaused(voice, true);
    backend_->setVoicePaused(voice, false);
    backend_->seekVoice(voice, 0.01);
    EXPECT_EQ(backend_->voiceState(voice), VoiceState::Finished);
    EXPECT_EQ(peak(play(2)), 0.0f);
    backend_->stopVoice(voice);
    EXPECT_EQ(backend_->voiceState(voice), VoiceState::Finished);
}

TEST_F(SoundTest, DecodesEachClipOnce) {
    const AudioClip a = clip("a.wav", 0.5);
    const AudioClip b = clip("b.wav", 0.5);
    AudioSource& first = source(a);
    AudioSource& second = source(a);
    first.play();
    second.play();
    first.playOneShot(a);
    play(2);
    first.play();
    EXPECT_EQ(backend_->decodedClipCount(), 1u);
    second.playOneShot(b);
    second.playOneShot(b);
    play(2);
    EXPECT_EQ(backend_->decodedClipCount(), 2u);
}

// A file whose headers look right but whose sound cannot be decoded is reported once and then
// keeps the time the game expects of it, silently.
TEST_F(SoundTest, UndecodableClipPlaysAsSilenceOfItsLength) {
    audiotest::writeFile(dir_.path() / "sounds" / "damaged.ogg",
                         audiotest::vorbisFile(8000, 8000)); // one second
    AudioSource& s = source(AudioClip{"sounds/damaged.ogg"});
    s.play();
    const std::vector<float> first = play(50);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 50 * kFrame, 1e-3);
    play(12);
    EXPECT_FALSE(s.isPlaying());
    s.play();
    const std::vector<float> second = play(10);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(peak(first), 0.0f);
    EXPECT_EQ(peak(second), 0.0f);

    const std::vector<LogLine> lines = warnings();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find((dir_.path() / "sounds" / "damaged.ogg").string()),
              std::string::npos)
        << lines[0].text;
    EXPECT_NE(lines[0].text.find("plays as silence"), std::string::npos) << lines[0].text;
}

// OpenAL has one current context per process; each backend must play into its own.
TEST_F(SoundTest, BackendsSideBySideKeepTheirOwnSounds) {
    std::string fault;
    auto other = OpenAlAudioBackend::openLoopback(engine_->log(), kRate, {}, fault);
    ASSERT_TRUE(other) << fault;
    AudioSource& s = source(clip("tone.wav", 2.0));
    s.play();
    std::vector<float> otherMix(2 * kFramesPerStep);
    const std::vector<float> mix = play(3);
    other->render(otherMix);
    EXPECT_GT(rms(mix, 0), 0.05);
    EXPECT_EQ(peak(otherMix), 0.0f);
    EXPECT_TRUE(s.isPlaying());
}

// The loudness of each frame's block of a mix, left channel.
std::vector<double> blockLevels(const std::vector<float>& mix) {
    std::vector<double> levels;
    for (std::size_t at = 0; at + 2 * kFramesPerStep <= mix.size(); at += 2 * kFramesPerStep) {
        levels.push_back(rms(std::span(mix).subspan(at, 2 * kFramesPerStep), 0));
    }
    return levels;
}

struct StreamCase {
    const char* name;
    bool loop;
    int channels;
    bool vorbis = false;

    friend void PrintTo(const StreamCase& c, std::ostream* out) { *out << c.name; }
};

class SoundStreamTest : public SoundTest, public ::testing::WithParamInterface<StreamCase> {};

// A long clip streams from its file without a gap: every frame of it sounds at the tone's level
// up to its end, where one that does not loop stops and a looping one goes on from its start.
TEST_P(SoundStreamTest, AStreamedClipPlaysToItsEndWithoutAGap) {
    const StreamCase& c = GetParam();
    constexpr double kSeconds = 9; // long enough to stream
    AudioClip streamed;
    if (c.vorbis) {
        const int frames = static_cast<int>(kSeconds * kRate);
        writeOggVorbis(dir_.path() / "sounds" / "long.ogg", c.channels, kRate,
                       tone(c.channels, kRate, frames, 0.25f));
        streamed = AudioClip{"sounds/long.ogg"};
    } else {
        streamed = clip("long.wav", kSeconds, c.channels);
    }
    AudioSource& s = source(streamed);
    s.loop = c.loop;
    s.play();
    const int toEnd = static_cast<int>(kSeconds * 60);
    const std::vector<double> levels = blockLevels(play(toEnd - 3));
    EXPECT_EQ(backend_->decodedClipCount(), 0u);
    // The level of the tone as the device mixes it, after its first frames.
    const double full = levels[levels.size() / 2];
    ASSERT_GT(full, 0.05);
    for (std::size_t frame = 2; frame < levels.size(); ++frame) {
        ASSERT_NEAR(levels[frame], full, 0.05 * full) << "frame " << frame;
    }
    EXPECT_NEAR(s.time(), (toEnd - 3) * kFrame, 2 * kFrame);

    const std::vector<double> past = blockLevels(play(30));
    EXPECT_EQ(s.isPlaying(), c.loop);
    if (c.loop) {
        for (const double level : past) {
            EXPECT_NEAR(level, full, 0.05 * full);
        }
        EXPECT_NEAR(s.time(), 27 * kFrame, 2 * kFrame);
    } else {
        EXPECT_EQ(past.back(), 0.0);
        EXPECT_EQ(audio_->soundingSourceCount(), 0u);
    }
    EXPECT_TRUE(warnings().empty());
}

INSTANTIATE_TEST_SUITE_P(Streams, SoundStreamTest,
                         ::testing::Values(StreamCase{"Once", false, 1},
                                           StreamCase{"Looping", true, 1},
                                           StreamCase{"StereoLooping", true, 2},
                                           StreamCase{"VorbisLooping", true, 1, true}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// Starting a long clip reads only its first buffers from the file, and each frame after only
// what has played since; a short clip is still decoded whole.
TEST_F(SoundTest, AStreamedStartReadsOnlyItsFirstBuffers) {
    AudioSource& music = source(clip("music.wav", 60.0));
    music.play();
    const auto bufferFrames = static_cast<std::int64_t>(OpenAlStream::kBufferSeconds * kRate);
    EXPECT_LE(backend_->streamedFrameCount(), OpenAlStream::kBuffersAtStart * bufferFrames);
    EXPECT_GT(backend_->streamedFrameCount(), 0);
    play(1);
    EXPECT_LE(backend_->streamedFrameCount(), OpenAlStream::kBuffers * bufferFrames);
    play(119);
    EXPECT_LE(backend_->streamedFrameCount(), 2 * kRate + OpenAlStream::kBuffers * bufferFrames);
    EXPECT_EQ(backend_->decodedClipCount(), 0u);
    EXPECT_TRUE(music.isPlaying());

    // Moved to near its end, it plays on from there.
    music.setTime(58.5f);
    EXPECT_NEAR(music.time(), 58.5f, 1e-3);
    play(30);
    EXPECT_NEAR(music.time(), 59.0f, 2 * kFrame);
    EXPECT_GT(rms(play(6), 0), 0.1);
    play(70);
    EXPECT_FALSE(music.isPlaying());

    AudioSource& effect = source(clip("short.wav", 1.0));
    effect.play();
    play(2);
    EXPECT_EQ(backend_->decodedClipCount(), 1u);
    EXPECT_TRUE(warnings().empty());
}

// A clip prepared ahead (the music player prepares its lists) starts without decoding in that
// frame; once stopped, its file's first buffer is decoded again on a later frame of its own.
TEST_F(SoundTest, APreparedClipStartsWithoutDecoding) {
    const AudioClip theme = clip("music.wav", 20.0);
    const auto bufferFrames = static_cast<std::int64_t>(OpenAlStream::kBufferSeconds * kRate);
    audio_->prepare(theme);
    EXPECT_EQ(backend_->streamedFrameCount(), bufferFrames);
    AudioSource& music = source(theme);
    music.play();
    EXPECT_EQ(backend_->streamedFrameCount(), bufferFrames);
    const std::vector<double> levels = blockLevels(play(60));
    for (std::size_t frame = 1; frame < levels.size(); ++frame) {
        ASSERT_GT(levels[frame], 0.1) << "frame " << frame;
    }
    EXPECT_NEAR(music.time(), 1.0f, 2 * kFrame);

    music.stop();
    const std::int64_t stopped = backend_->streamedFrameCount();
    play(1);
    EXPECT_EQ(backend_->streamedFrameCount(), stopped + bufferFrames);
    play(1);
    EXPECT_EQ(backend_->streamedFrameCount(), stopped + bufferFrames);
    music.play();
    EXPECT_EQ(backend_->streamedFrameCount(), stopped + bufferFrames);
    EXPECT_GT(rms(play(6), 0), 0.1);
    EXPECT_NEAR(music.time(), 0.1f, 2 * kFrame);
    EXPECT_TRUE(warnings().empty());
}

// Paused, a stream holds its place however long the pause, and goes on from there.
TEST_F(SoundTest, APausedStreamHoldsItsPlace) {
    AudioSource& music = source(clip("music.wav", 20.0));
    music.play();
    play(60);
    music.pause();
    const float at = music.time();
    const std::vector<float> paused = play(120);
    EXPECT_EQ(peak(std::span(paused).last(2 * kFramesPerStep * 100)), 0.0f);
    EXPECT_FLOAT_EQ(music.time(), at);
    music.unPause();
    const std::vector<double> levels = blockLevels(play(60));
    for (std::size_t frame = 1; frame < levels.size(); ++frame) {
        ASSERT_GT(levels[frame], 0.1) << "frame " << frame;
    }
    EXPECT_NEAR(music.time(), at + 1.0f, 2 * kFrame);
}

} // namespace
