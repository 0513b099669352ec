/*
 * Decodes a sound file block by block into one sample vector, giving up once the total would pass
 * the size cap. Failure comes back as nullopt with the reason in `fault`.
 */
#include "engine/sound/DecodedClip.h"

#include "engine/sound/SoundStream.h"

#include <algorithm>

namespace engine {
namespace {

constexpr std::size_t kBlockFrames = 4096;

} // namespace

std::optional<DecodedClip> decodeClip(const std::filesystem::path& file, std::string& fault) {
    std::unique_ptr<SoundStream> in = SoundStream::open(file, fault);
    if (!in) {
        return std::nullopt;
    }
    DecodedClip clip;
    clip.channels = in->channels();
    clip.sampleRate = in->sampleRate();
    const auto channels = static_cast<std::size_t>(clip.channels);
    const std::size_t maxSamples = kMaxDecodedClipBytes / sizeof(std::int16_t);
    // The header's frame count is only a hint: a damaged file may claim anything.
    clip.samples.reserve(std::min(maxSamples, static_cast<std::size_t>(in->frames()) * channels));
    std::vector<std::int16_t> block(kBlockFrames * channels);
    for (;;) {
        const std::size_t frames = in->read(block);
        if (frames == 0) {
            break;
        }
        // Checked before the append, so the samples never outgrow the cap: 256 MiB at 2 bytes each
        // is 134,217,728 samples, and exactly that many still passes.
        if (clip.samples.size() + frames * channels > maxSamples) {
            fault = "it is longer than the " + std::to_string(kMaxDecodedClipBytes >> 20) +
                    " MiB of sound the game holds whole";
            return std::nullopt;
        }
        clip.samples.insert(clip.samples.end(), block.begin(),
                            block.begin() + static_cast<std::ptrdiff_t>(frames * channels));
    }
    // The stream's own fault is asked for only when nothing was decoded; after even one block, the
    // samples so far are returned as the clip.
    if (clip.samples.empty()) {
        const std::string readFault = in->fault();
        fault = readFault.empty() ? "it holds no sound" : readFault;
        return std::nullopt;
    }
    return clip;
}

} // namespace engine
