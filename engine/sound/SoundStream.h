#pragma once

// Internal to engine/sound.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

namespace engine {

// A sound file opened with libsndfile and read a little at a time as 16-bit samples, one or two
// channels (a file with more is mixed down to one). The whole-clip decoder reads one of these to
// its end; a streamed voice reads the next buffer's worth each time one has played.
class SoundStream {
public:
    // Nothing, with `fault` set, for a file that cannot be opened as sound.
    static std::unique_ptr<SoundStream> open(const std::filesystem::path& file, std::string& fault);
    ~SoundStream();
    SoundStream(const SoundStream&) = delete;
    SoundStream& operator=(const SoundStream&) = delete;

    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    // As the file's headers tell it; a damaged file may claim anything.
    std::int64_t frames() const { return frames_; }
    // The frame the next read begins at.
    std::int64_t position() const { return position_; }

    // Reads up to out.size() / channels() frames; fewer at the end of the file, 0 after it or on
    // a fault. With `loop` the read goes on from the start at the end of the file, so a buffer
    // spans the seam.
    std::size_t read(std::span<std::int16_t> out, bool loop = false);
    // False when the file cannot be moved to `frame`.
    bool seek(std::int64_t frame);
    // The reader's last fault, empty for none.
    std::string fault() const;

private:
    struct File;
    SoundStream() = default;
    std::size_t readOnce(std::span<std::int16_t> out);

    std::unique_ptr<File> file_;
    int fileChannels_ = 0;
    int channels_ = 0;
    int sampleRate_ = 0;
    std::int64_t frames_ = 0;
    std::int64_t position_ = 0;
};

} // namespace engine
