/*
 * Reads a sound file through libsndfile as floats and hands them out as 16-bit samples. read()
 * calls readOnce() until the span is full or the file gives no more; readOnce() converts the
 * samples, mixes extra channels down and moves position_ on. seek() moves the file and position_
 * together, so position_ stays the frame the next read begins at.
 */
#include "engine/sound/SoundStream.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

std::int16_t toSample16(float value) {
    // Clamping would let a NaN through, and rounding one gives no defined number, so it becomes
    // silence.
    if (std::isnan(value)) {
        return 0;
    }
    // Full scale is the same both ways: 1.2 is clamped to 1 and gives 32767, -1 gives -32767.
    return static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
}

} // namespace

struct SoundStream::File {
    SNDFILE* handle = nullptr;
    // Read as floats and brought to 16 bits here: a decoded Vorbis wave may overshoot full scale
    // a little, and that must clip, not wrap round.
    std::vector<float> block;
    ~File() {
        if (handle) {
            sf_close(handle);
        }
    }
};

// Defined here, where File is complete: unique_ptr needs the whole type to delete it.
SoundStream::~SoundStream() = default;

std::unique_ptr<SoundStream> SoundStream::open(const std::filesystem::path& file,
                                               std::string& fault) {
    SF_INFO info{};
    auto opened = std::make_unique<File>();
    opened->handle = sf_open(file.c_str(), SFM_READ, &info);
    if (!opened->handle) {
        fault = sf_strerror(nullptr);
        return nullptr;
    }
    // Both numbers are divided by later, in readOnce() and in OpenAlStream::position(), so a zero
    // must stop here.
    if (info.channels <= 0 || info.samplerate <= 0) {
        fault = "it declares " + std::to_string(info.channels) + " channels at " +
                std::to_string(info.samplerate) + " Hz";
        return nullptr;
    }
    std::unique_ptr<SoundStream> stream(new SoundStream);
    stream->file_ = std::move(opened);
    stream->fileChannels_ = info.channels;
    stream->channels_ = info.channels <= 2 ? info.channels : 1;
    stream->sampleRate_ = info.samplerate;
    stream->frames_ = std::max<sf_count_t>(info.frames, 0);
    return stream;
}

std::size_t SoundStream::readOnce(std::span<std::int16_t> out) {
    const std::size_t frames = out.size() / static_cast<std::size_t>(channels_);
    std::vector<float>& block = file_->block;
    block.resize(frames * static_cast<std::size_t>(fileChannels_));
    const sf_count_t got =
        sf_readf_float(file_->handle, block.data(), static_cast<sf_count_t>(frames));
    if (got <= 0) {
        return 0;
    }
    const auto read = static_cast<std::size_t>(got);
    position_ += got;
    const float* sample = block.data();
    if (fileChannels_ == channels_) {
        std::transform(sample, sample + read * static_cast<std::size_t>(channels_), out.begin(),
                       toSample16);
        return read;
    }
    for (std::size_t f = 0; f < read; ++f) {
        float sum = 0;
        for (int c = 0; c < fileChannels_; ++c) {
            sum += *sample++;
        }
        // The average rather than the sum, so channels within full scale stay within it: 0.3, 0.6
        // and 0.9 give 0.6.
        out[f] = toSample16(sum / static_cast<float>(fileChannels_));
    }
    return read;
}

std::size_t SoundStream::read(std::span<std::int16_t> out, bool loop) {
    const auto channels = static_cast<std::size_t>(channels_);
    std::size_t done = 0;
    bool rewound = false;
    while (done * channels < out.size()) {
        const std::size_t got = readOnce(out.subspan(done * channels));
        done += got;
        if (got > 0) {
            rewound = false;
            continue;
        }
        // At the end: a looping read starts over, once, so a file that holds nothing ends.
        if (!loop || rewound || !seek(0)) {
            break;
        }
        // Cleared again by the next frames read, so one buffer can hold a very short clip several
        // times over. Asked for 4410 frames with 1000 left, a looping read takes those, rewinds
        // and goes on with 3410 from the start.
        rewound = true;
    }
    return done;
}

bool SoundStream::seek(std::int64_t frame) {
    const sf_count_t at = sf_seek(file_->handle, static_cast<sf_count_t>(frame), SEEK_SET);
    if (at < 0) {
        return false;
    }
    position_ = at;
    return true;
}

std::string SoundStream::fault() const {
    return sf_error(file_->handle) == SF_ERR_NO_ERROR ? std::string() : sf_strerror(file_->handle);
}

} // namespace engine
