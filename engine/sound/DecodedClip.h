#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// A sound file decoded whole: 16-bit samples, interleaved, one or two channels (files with more
// are mixed down to one).
struct DecodedClip {
    std::vector<std::int16_t> samples;
    int channels = 0;
    int sampleRate = 0;

    std::size_t frames() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
    double seconds() const {
        return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0.0;
    }
};

// The longest clip held whole, in bytes of samples (about 23 minutes of 48 kHz stereo).
inline constexpr std::size_t kMaxDecodedClipBytes = std::size_t{256} << 20;

// Decodes a WAV or OGG (Vorbis, Opus) file with libsndfile. Nothing, with `fault` set, for a file
// that cannot be decoded, holds no sound, or is longer than the game holds whole.
std::optional<DecodedClip> decodeClip(const std::filesystem::path& file, std::string& fault);

} // namespace engine
