#include "engine/audio/AudioClipInfo.h"
#include "engine/sound/DecodedClip.h"
#include "tests/support/ScratchDir.h"
#include "tests/window/SoundTestClips.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using namespace engine;
using namespace soundtest;

struct WavCase {
    const char* name;
    int channels;
    int rate;
    WavSamples kind;
    int decodedChannels;
    double tolerance; // of a sample, in 16-bit steps

    friend void PrintTo(const WavCase& c, std::ostream* out) { *out << c.name; }
};

class SoundDecodeTest : public ::testing::TestWithParam<WavCase> {
protected:
    testsupport::ScratchDir dir_;
};

// Whatever the file holds, the device gets 16-bit samples of the same sound; more than two
// channels are mixed down to one.
TEST_P(SoundDecodeTest, DecodesWavSamples) {
    const WavCase& c = GetParam();
    const int frames = c.rate / 10;
    const std::vector<float> samples = tone(c.channels, c.rate, frames, 0.5f, 300.0f);
    const auto file = dir_.path() / "clip.wav";
    audiotest::writeFile(file, wavBytes(c.channels, c.rate, samples, c.kind));

    std::string fault;
    const auto clip = decodeClip(file, fault);
    ASSERT_TRUE(clip) << fault;
    EXPECT_EQ(clip->channels, c.decodedChannels);
    EXPECT_EQ(clip->sampleRate, c.rate);
    ASSERT_EQ(clip->frames(), static_cast<std::size_t>(frames));
    for (int f = 0; f < frames; f += 7) {
        const double expected = samples[static_cast<std::size_t>(f * c.channels)] * 32768.0;
        EXPECT_NEAR(clip->samples[static_cast<std::size_t>(f * c.decodedChannels)], expected,
                    c.tolerance)
            << "frame " << f;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Formats, SoundDecodeTest,
    ::testing::Values(WavCase{"Mono16", 1, 8000, WavSamples::Pcm16, 1, 2},
                      WavCase{"Stereo16", 2, 44100, WavSamples::Pcm16, 2, 2},
                      WavCase{"Mono8", 1, 11025, WavSamples::Pcm8, 1, 260},
                      WavCase{"StereoFloat", 2, 48000, WavSamples::Float32, 2, 2},
                      WavCase{"FourChannels", 4, 22050, WavSamples::Pcm16, 1, 3}),
    [](const auto& tested) { return std::string(tested.param.name); });

// The model stops a voice when the length its headers tell has passed; the device stops it
// when the decoded samples run out. The two must agree.
TEST(SoundDecodeOggTest, DecodesVorbisToTheLengthItsHeadersTell) {
    testsupport::ScratchDir dir;
    const int rate = 22050;
    const int frames = rate * 3 / 4;
    const std::vector<float> samples = tone(2, rate, frames, 0.5f);
    const auto file = dir.path() / "clip.ogg";
    writeOggVorbis(file, 2, rate, samples);

    std::string fault;
    const auto clip = decodeClip(file, fault);
    ASSERT_TRUE(clip) << fault;
    EXPECT_EQ(clip->channels, 2);
    EXPECT_EQ(clip->sampleRate, rate);
    EXPECT_EQ(clip->frames(), static_cast<std::size_t>(frames));

    const auto info = readAudioClipInfo(file, fault);
    ASSERT_TRUE(info) << fault;
    EXPECT_EQ(info->format, AudioFileFormat::OggVorbis);
    EXPECT_NEAR(info->duration, clip->seconds(), 1.0 / rate);

    // Lossy, but the same tone: a sine of amplitude a has a level of a / sqrt(2).
    double sum = 0;
    for (const std::int16_t s : clip->samples) {
        sum += (s / 32768.0) * (s / 32768.0);
    }
    EXPECT_NEAR(std::sqrt(sum / static_cast<double>(clip->samples.size())), 0.5 / std::sqrt(2.0),
                0.02);
}

TEST(SoundDecodeDamagedTest, RefusesWhatIsNotSoundWithAReason) {
    testsupport::ScratchDir dir;
    const Bytes wav = wavBytes(1, 8000, tone(1, 8000, 800));
    struct Case {
        const char* name;
        Bytes bytes;
    };
    const Case cases[] = {
        {"text", Bytes{'n', 'o', 't', ' ', 's', 'o', 'u', 'n', 'd'}},
        {"a WAV cut inside its header", Bytes(wav.begin(), wav.begin() + 30)},
        {"a WAV with no samples", wavBytes(1, 8000, {})},
        // Pages and headers a reader of headers accepts, garbage where the sound should be.
        {"Vorbis headers over garbage", audiotest::vorbisFile(8000, 8000)},
        {"nothing", Bytes{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = dir.path() / "damaged.wav";
        audiotest::writeFile(file, c.bytes);
        std::string fault;
        EXPECT_FALSE(decodeClip(file, fault));
        EXPECT_FALSE(fault.empty());
    }
    std::string fault;
    EXPECT_FALSE(decodeClip(dir.path() / "missing.ogg", fault));
    EXPECT_FALSE(fault.empty());
}

} // namespace

namespace {

// Every sound the game ships decodes for the device, and is as long as the game's own reading
// of its header says (the null backend times a clip by that).
TEST(ShippedSounds, EveryClipDecodesToItsHeadersLength) {
    const std::filesystem::path folder = std::filesystem::path(NC_SOURCE_DIR) / "content/sounds";
    int checked = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        SCOPED_TRACE(entry.path().string());
        std::string fault;
        const auto clip = engine::decodeClip(entry.path(), fault);
        ASSERT_TRUE(clip) << fault;
        const auto info = engine::readAudioClipInfo(entry.path(), fault);
        ASSERT_TRUE(info) << fault;
        EXPECT_NEAR(clip->seconds(), info->duration, 0.01);
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

} // namespace
