#pragma once

#include "engine/audio/AudioClipInfo.h"

#include <cstdint>
#include <fstream>
#include <span>
#include <string>

namespace engine {

// A sound file opened for reading its headers: reads at an offset, never past the end. Internal
// to the audio folder.
class AudioFile {
public:
    explicit AudioFile(const std::filesystem::path& file);
    bool isOpen() const { return open_; }
    std::uint64_t size() const { return size_; }
    // Reads exactly out.size() bytes at `offset`; false when the file is shorter or unreadable.
    bool readAt(std::uint64_t offset, std::span<std::uint8_t> out);

private:
    std::ifstream in_;
    std::uint64_t size_ = 0;
    bool open_ = false;
};

std::uint16_t littleEndian16(const std::uint8_t* bytes);
std::uint32_t littleEndian32(const std::uint8_t* bytes);
std::uint64_t littleEndian64(const std::uint8_t* bytes);

std::optional<AudioClipInfo> readWavInfo(AudioFile& file, std::string& fault);
std::optional<AudioClipInfo> readOggInfo(AudioFile& file, std::string& fault);

// The checksum of an Ogg page (polynomial 0x04c11db7, no reflection, initial value 0), computed
// with the page's own checksum field taken as zero.
std::uint32_t oggPageChecksum(std::span<const std::uint8_t> page);

} // namespace engine
