/*
 * Checks that readAudioClipInfo() finds format, length, sample rate and channels of WAV and Ogg
 * files, and names the fault when it refuses one. The tests build files byte by byte with the
 * helpers of SoundFiles.h, write them to a scratch folder and read them back. Expected lengths are
 * plain divisions of a frame count or end position by a rate, so each can be checked by hand.
 */
#include "engine/audio/AudioClipInfo.h"
#include "tests/engine/audio/SoundFiles.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

namespace {

using namespace audiotest;
using engine::AudioFileFormat;
using engine::readAudioClipInfo;

struct Fixture : ::testing::Test {
    testsupport::ScratchDir dir;

    // Writes the bytes to one file that each call overwrites. Its name has no extension, so the
    // reader has to tell the format from the content.
    std::optional<engine::AudioClipInfo> read(const Bytes& bytes, std::string& fault) {
        const auto file = dir.path() / "clip";
        writeFile(file, bytes);
        return readAudioClipInfo(file, fault);
    }
};

struct WavCase {
    const char* name;
    Wav wav;
    double seconds;
};

using WavDuration = Fixture;

TEST_F(WavDuration, ComesFromTheFormatAndDataChunks) {
    // The length is frames divided by rate: 12000 / 8000 = 1.5 s for the first case. Cases that
    // give no rate rely on the default of Wav being 8000, as 2000 frames making 0.25 s shows.
    // Sample size and channels must not change the result. The odd chunk is followed by a padding
    // byte, which the reader has to skip to find "fmt ".
    const WavCase cases[] = {
        {"16-bit stereo", {.rate = 8000, .frames = 12000}, 1.5},
        {"8-bit mono", {.channels = 1, .rate = 11025, .bits = 8, .frames = 11025}, 1.0},
        {"float", {.tag = 3, .rate = 48000, .bits = 32, .frames = 24000}, 0.5},
        {"extensible 24-bit",
         {.rate = 16000, .bits = 24, .frames = 4000, .extensible = true},
         0.25},
        {"padded odd chunk before fmt", {.frames = 2000, .oddChunkFirst = true}, 0.25},
        // Compressed data: only the fact chunk tells the number of frames.
        {"compressed with fact", {.tag = 2, .frames = 10, .factFrames = 16000}, 2.0},
        // Cut short: what is there plays.
        {"data cut short", {.frames = 4000, .declaredDataBytes = 1000000}, 0.5},
        {"streaming size", {.frames = 800, .declaredDataBytes = 0xFFFFFFFF}, 0.1},
    };
    for (const WavCase& c : cases) {
        std::string fault;
        const auto info = read(wavBytes(c.wav), fault);
        // Stops the test at the first refused file, since the checks below read through info.
        ASSERT_TRUE(info) << c.name << ": " << fault;
        EXPECT_EQ(info->format, AudioFileFormat::Wav) << c.name;
        EXPECT_NEAR(info->duration, c.seconds, 1e-9) << c.name;
        EXPECT_EQ(info->sampleRate, static_cast<int>(c.wav.rate)) << c.name;
        EXPECT_EQ(info->channels, c.wav.channels) << c.name;
    }
}

TEST_F(WavDuration, BrokenFilesAreRefusedWithTheFault) {
    Bytes notWave = wavBytes({});
    // Offset 8 is where a RIFF file says what it contains, so this spoils "WAVE" and leaves "RIFF"
    // intact.
    notWave[8] = 'X';
    Bytes shortFmt;
    putText(shortFmt, "RIFF");
    put32(shortFmt, 12);
    putText(shortFmt, "WAVE");
    // 8 bytes are too few: the fixed fields of a format chunk take 16.
    chunk(shortFmt, "fmt ", Bytes(8, 0));
    const std::pair<Bytes, std::string> cases[] = {
        {notWave, "not a WAVE file"},
        {wavBytes({.withFmt = false}), "no \"fmt \" chunk"},
        {wavBytes({.withData = false}), "no \"data\" chunk"},
        {wavBytes({.rate = 0}), "0 Hz"},
        {shortFmt, "broken \"fmt \" chunk"},
        {Bytes{'R', 'I'}, "too short"},
        {Bytes{'M', 'T', 'h', 'd', 0, 0}, "neither a WAV"},
    };
    for (const auto& [bytes, expected] : cases) {
        std::string fault;
        EXPECT_FALSE(read(bytes, fault)) << expected;
        // Looks for a part of the message, so the wording around it may change without breaking
        // the test.
        EXPECT_NE(fault.find(expected), std::string::npos) << fault;
    }
}

using OggDuration = Fixture;

// A page checksum as the reference Ogg library computes it, so that the reader and the test's
// writer cannot agree on a wrong one.
TEST_F(OggDuration, PageChecksumMatchesTheFormat) {
    // The arguments are the page flags, the end position, the stream's serial number, the page
    // number and the content. Flag 0x02 marks the first page of a stream and 0x04 its last.
    const Bytes page = oggPage(0x02, 0, 7, 0, vorbisIdentification(2, 44100));
    // The checksum is stored at offset 22 of the page header, lowest byte first.
    EXPECT_EQ(engine::littleEndian32(page.data() + 22), 0xdf7fef67u);
}

TEST_F(OggDuration, ComesFromTheLastPageOfTheStream) {
    // The last page's position is 88200, which at 44100 Hz makes 2 s.
    Bytes vorbis = vorbisFile(44100, 88200);

    // Another stream's page at the end, and bytes that look like a page but fail the checksum:
    // neither may be taken for our stream's last page.
    Bytes multiplexed = vorbisFile(22050, 33075, 7);
    // Serial number 8 instead of 7. Taken by mistake, its position would give about 45 s instead
    // of 1.5.
    append(multiplexed, oggPage(0x04, 999999, 8, 5, Bytes(40, 0x33)));
    Bytes fake = oggPage(0x04, 555555, 7, 3, Bytes(20, 0x44));
    // Changed after the checksum was computed. The page has the right serial number, so the
    // checksum alone gives it away.
    fake.back() ^= 0xff;
    append(multiplexed, fake);

    // Opus counts 48 kHz granules after the pre-skip, whatever the input rate.
    Bytes opus = oggPage(0x02, 0, 3, 0, opusHead(1, 312, 16000));
    // The pre-skip of 312 is taken off the position, and the remaining 96000 at 48 kHz make 2 s.
    // The sample rate reported is still the 16000 of the header.
    append(opus, oggPage(0x04, 312 + 96000, 3, 1, Bytes(50, 0x55)));

    // A long stream, so the last page is found beyond the first window looked at.
    Bytes longStream = oggPage(0x02, 0, 9, 0, vorbisIdentification(1, 8000));
    // Position 480000 at 8000 Hz, so 60 s.
    append(longStream, oggPage(0x04, 8000 * 60, 9, 1, Bytes(200, 0)));
    append(longStream, Bytes(300000, 0)); // junk after the stream's end

    const struct {
        const char* name;
        const Bytes& bytes;
        AudioFileFormat format;
        int rate;
        double seconds;
    } cases[] = {
        {"vorbis", vorbis, AudioFileFormat::OggVorbis, 44100, 2.0},
        {"multiplexed, with a broken page", multiplexed, AudioFileFormat::OggVorbis, 22050, 1.5},
        {"opus", opus, AudioFileFormat::OggOpus, 16000, 2.0},
        {"trailing junk", longStream, AudioFileFormat::OggVorbis, 8000, 60.0},
    };
    for (const auto& c : cases) {
        std::string fault;
        const auto info = read(c.bytes, fault);
        ASSERT_TRUE(info) << c.name << ": " << fault;
        EXPECT_EQ(info->format, c.format) << c.name;
        EXPECT_EQ(info->sampleRate, c.rate) << c.name;
        EXPECT_NEAR(info->duration, c.seconds, 1e-9) << c.name;
    }
}

TEST_F(OggDuration, BrokenStreamsAreRefusedWithTheFault) {
    Bytes badChecksum = vorbisFile(44100, 44100);
    // One byte changed in the first page, so that its checksum no longer matches.
    badChecksum[40] ^= 0xff;
    // A sound page without the flag 0x02 that the first page of a stream must carry.
    Bytes notFirst = oggPage(0x00, 0, 7, 0, vorbisIdentification(2, 44100));
    Bytes speex = oggPage(0x02, 0, 7, 0, Bytes(40, 'S'));
    // No page after the headers tells a position.
    Bytes unknownLength = oggPage(0x02, -1, 7, 0, vorbisIdentification(2, 44100));
    const std::pair<Bytes, std::string> cases[] = {
        {badChecksum, "broken first page"},
        {notFirst, "does not begin a stream"},
        {speex, "neither a Vorbis nor an Opus"},
        {oggPage(0x02, 0, 7, 0, vorbisIdentification(0, 44100)), "0 channels"},
        {unknownLength, "no last page"},
    };
    for (const auto& [bytes, expected] : cases) {
        std::string fault;
        EXPECT_FALSE(read(bytes, fault)) << expected;
        EXPECT_NE(fault.find(expected), std::string::npos) << fault;
    }
}

TEST_F(Fixture, MissingFileIsRefused) {
    std::string fault;
    EXPECT_FALSE(readAudioClipInfo(dir.path() / "nothing.wav", fault));
    // The whole message is compared here, unlike in the tests above.
    EXPECT_EQ(fault, "cannot be read");
}

} // namespace
