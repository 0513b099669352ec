/*
 * Makes test audio as interleaved floats, stores it as files and measures float blocks. The
 * samples from tone go through wavBytes into a WAV image, which writeToneWav saves, while
 * writeOggVorbis hands samples to libsndfile. No state is shared. A sample vector does not carry
 * its channel count, so the count used to build it must also be passed to the writer.
 */
#pragma once

#include "tests/engine/audio/SoundFiles.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <numbers>
#include <span>
#include <stdexcept>
#include <vector>

// Sound files with a known tone, written by hand (WAV) or with libsndfile's own encoder (OGG),
// and measures of what a device mixed.
namespace soundtest {

using audiotest::Bytes;

// `frames` frames of a sine at `hertz` and `amplitude` (0..1), the same in every channel.
inline std::vector<float> tone(int channels, int rate, int frames, float amplitude = 0.5f,
                               float hertz = 440.0f) {
    std::vector<float> samples(static_cast<std::size_t>(frames * channels));
    for (int f = 0; f < frames; ++f) {
        // The phase comes from the frame index, not a running sum, so rounding errors do not pile
        // up. At 440 Hz and 48000 frames a second, one period takes about 109 frames.
        const float value = amplitude * std::sin(2.0f * std::numbers::pi_v<float> * hertz *
                                                 static_cast<float>(f) / static_cast<float>(rate));
        for (int c = 0; c < channels; ++c) {
            samples[static_cast<std::size_t>(f * channels + c)] = value;
        }
    }
    return samples;
}

enum class WavSamples { Pcm8, Pcm16, Float32 };

// A WAV file holding `samples` (interleaved, -1..1) in the given sample format.
inline Bytes wavBytes(int channels, int rate, const std::vector<float>& samples,
                      WavSamples kind = WavSamples::Pcm16) {
    const std::uint32_t bytesPerSample = kind == WavSamples::Pcm8    ? 1
                                         : kind == WavSamples::Pcm16 ? 2
                                                                     : 4;
    Bytes data;
    for (const float s : samples) {
        // Without the clamp, 1.5 would scale to 49151, which does not fit 16 signed bits.
        const float v = std::clamp(s, -1.0f, 1.0f);
        if (kind == WavSamples::Pcm8) {
            // 8-bit WAV samples are unsigned with silence at 128, so -1, 0 and 1 become 1, 128 and
            // 255.
            data.push_back(static_cast<std::uint8_t>(std::lround(v * 127.0f) + 128));
        } else if (kind == WavSamples::Pcm16) {
            // The cast to unsigned keeps the two's complement bits: -1 becomes -32767, stored as
            // 0x8001.
            audiotest::put16(data, static_cast<std::uint16_t>(
                                       static_cast<std::int16_t>(std::lround(v * 32767.0f))));
        } else {
            std::uint32_t bits = 0;
            static_assert(sizeof(bits) == sizeof(v));
            std::memcpy(&bits, &v, sizeof(bits));
            audiotest::put32(data, bits);
        }
    }
    Bytes fmt;
    // The WAV format tag is 3 for IEEE float and 1 for integer PCM.
    audiotest::put16(fmt, kind == WavSamples::Float32 ? 3 : 1);
    audiotest::put16(fmt, static_cast<std::uint32_t>(channels));
    audiotest::put32(fmt, static_cast<std::uint32_t>(rate));
    // Bytes per second, then bytes per frame: 16-bit stereo at 48000 gives 192000 and 4.
    audiotest::put32(fmt, static_cast<std::uint32_t>(rate) * static_cast<std::uint32_t>(channels) *
                              bytesPerSample);
    audiotest::put16(fmt, static_cast<std::uint32_t>(channels) * bytesPerSample);
    audiotest::put16(fmt, bytesPerSample * 8);
    Bytes body;
    audiotest::putText(body, "WAVE");
    audiotest::chunk(body, "fmt ", fmt);
    audiotest::chunk(body, "data", data);
    Bytes file;
    audiotest::putText(file, "RIFF");
    // The RIFF size counts what follows this field, "WAVE" included, so the body is built first.
    audiotest::put32(file, static_cast<std::uint32_t>(body.size()));
    audiotest::append(file, body);
    return file;
}

// A sine tone of `seconds` as a 16-bit WAV file.
inline void writeToneWav(const std::filesystem::path& file, double seconds, int channels = 1,
                         int rate = 48000, float amplitude = 0.5f) {
    const int frames = static_cast<int>(std::lround(seconds * rate));
    audiotest::writeFile(file, wavBytes(channels, rate, tone(channels, rate, frames, amplitude)));
}

// `samples` as an Ogg Vorbis file, encoded by libsndfile.
inline void writeOggVorbis(const std::filesystem::path& file, int channels, int rate,
                           const std::vector<float>& samples) {
    // sf_open does not create missing folders.
    std::filesystem::create_directories(file.parent_path());
    SF_INFO info{};
    info.channels = channels;
    info.samplerate = rate;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
    if (!out) {
        // With no handle to ask, sf_strerror takes null and reports the failed open.
        throw std::runtime_error(std::string("libsndfile cannot write an OGG file: ") +
                                 sf_strerror(nullptr));
    }
    // libsndfile counts frames here, not floats: 96000 stereo floats are 48000 frames.
    sf_writef_float(out, samples.data(), static_cast<sf_count_t>(samples.size()) / channels);
    sf_close(out);
}

// The loudness of one channel of interleaved stereo frames.
inline double rms(std::span<const float> stereo, int channel) {
    double sum = 0;
    std::size_t n = 0;
    // Starts at the channel's own sample and steps over the other, so channel must be 0 or 1.
    for (std::size_t i = static_cast<std::size_t>(channel); i < stereo.size(); i += 2, ++n) {
        sum += static_cast<double>(stereo[i]) * stereo[i];
    }
    // An empty span gives 0 instead of dividing by zero.
    return n ? std::sqrt(sum / static_cast<double>(n)) : 0.0;
}

// The largest absolute sample over all channels together, or 0 for an empty span.
inline float peak(std::span<const float> samples) {
    float most = 0;
    for (const float s : samples) {
        most = std::max(most, std::abs(s));
    }
    return most;
}

} // namespace soundtest
