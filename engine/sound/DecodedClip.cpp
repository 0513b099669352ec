#include "engine/sound/DecodedClip.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace engine {
namespace {

struct SndfileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};
using SndfileHandle = std::unique_ptr<SNDFILE, SndfileCloser>;

constexpr sf_count_t kBlockFrames = 4096;

std::int16_t toSample16(float value) {
    if (std::isnan(value)) {
        return 0;
    }
    return static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
}

} // namespace

std::optional<DecodedClip> decodeClip(const std::filesystem::path& file, std::string& fault) {
    SF_INFO info{};
    SndfileHandle in(sf_open(file.c_str(), SFM_READ, &info));
    if (!in) {
        fault = sf_strerror(nullptr);
        return std::nullopt;
    }
    if (info.channels <= 0 || info.samplerate <= 0) {
        fault = "it declares " + std::to_string(info.channels) + " channels at " +
                std::to_string(info.samplerate) + " Hz";
        return std::nullopt;
    }
    const int fileChannels = info.channels;
    DecodedClip clip;
    clip.channels = fileChannels <= 2 ? fileChannels : 1;
    clip.sampleRate = info.samplerate;
    const std::size_t maxSamples = kMaxDecodedClipBytes / sizeof(std::int16_t);
    // The header's frame count is only a hint: a damaged file may claim anything.
    if (info.frames > 0) {
        clip.samples.reserve(std::min(maxSamples, static_cast<std::size_t>(info.frames) *
                                                      static_cast<std::size_t>(clip.channels)));
    }
    // Read as floats and brought to 16 bits here: a decoded Vorbis wave may overshoot full scale
    // a little, and that must clip, not wrap round.
    std::vector<float> block(static_cast<std::size_t>(kBlockFrames * fileChannels));
    for (;;) {
        const sf_count_t got = sf_readf_float(in.get(), block.data(), kBlockFrames);
        if (got <= 0) {
            break;
        }
        const auto frames = static_cast<std::size_t>(got);
        if (clip.samples.size() + frames * static_cast<std::size_t>(clip.channels) > maxSamples) {
            fault = "it is longer than the " + std::to_string(kMaxDecodedClipBytes >> 20) +
                    " MiB of sound the game holds whole";
            return std::nullopt;
        }
        const auto* sample = block.data();
        if (fileChannels == clip.channels) {
            for (std::size_t i = 0; i < frames * static_cast<std::size_t>(fileChannels); ++i) {
                clip.samples.push_back(toSample16(*sample++));
            }
            continue;
        }
        for (std::size_t f = 0; f < frames; ++f) {
            float sum = 0;
            for (int c = 0; c < fileChannels; ++c) {
                sum += *sample++;
            }
            clip.samples.push_back(toSample16(sum / static_cast<float>(fileChannels)));
        }
    }
    if (sf_error(in.get()) != SF_ERR_NO_ERROR && clip.samples.empty()) {
        fault = sf_strerror(in.get());
        return std::nullopt;
    }
    if (clip.samples.empty()) {
        fault = "it holds no sound";
        return std::nullopt;
    }
    return clip;
}

} // namespace engine
