/*
 * Opens a sound file for bounded reads at an offset and picks the header parser from its first
 * four bytes. readAudioClipInfo builds the AudioFile, checks isOpen, then hands the same object to
 * readWavInfo or readOggInfo. The little-endian helpers assemble values byte by byte, so the
 * result does not depend on the host's byte order or on alignment.
 */
#include "engine/audio/AudioFile.h"

#include <system_error>

namespace engine {

AudioFile::AudioFile(const std::filesystem::path& file) {
    std::error_code error;
    // The error_code overloads report failure without throwing; on each early return open_ stays
    // false, which makes readAt refuse.
    if (!std::filesystem::is_regular_file(file, error)) {
        return;
    }
    size_ = std::filesystem::file_size(file, error);
    if (error) {
        return;
    }
    in_.open(file, std::ios::binary);
    open_ = static_cast<bool>(in_);
}

bool AudioFile::readAt(std::uint64_t offset, std::span<std::uint8_t> out) {
    // Subtracting only once offset <= size_ is known avoids unsigned wrap-around: with size_ 10
    // and offset 8, 2 bytes pass and 3 fail.
    if (!open_ || offset > size_ || out.size() > size_ - offset) {
        return false;
    }
    // A short read leaves failbit set, and seekg would fail while it remains.
    in_.clear();
    in_.seekg(static_cast<std::streamoff>(offset));
    in_.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
    return static_cast<std::size_t>(in_.gcount()) == out.size();
}

std::uint16_t littleEndian16(const std::uint8_t* bytes) {
    return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

std::uint32_t littleEndian32(const std::uint8_t* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
           (static_cast<std::uint32_t>(bytes[2]) << 16) |
           (static_cast<std::uint32_t>(bytes[3]) << 24);
}

std::uint64_t littleEndian64(const std::uint8_t* bytes) {
    return static_cast<std::uint64_t>(littleEndian32(bytes)) |
           (static_cast<std::uint64_t>(littleEndian32(bytes + 4)) << 32);
}

std::optional<AudioClipInfo> readAudioClipInfo(const std::filesystem::path& file,
                                               std::string& fault) {
    AudioFile audio(file);
    if (!audio.isOpen()) {
        // Faults are worded to follow "it " in AudioClipLibrary's warning.
        fault = "cannot be read";
        return std::nullopt;
    }
    std::uint8_t magic[4] = {};
    if (!audio.readAt(0, magic)) {
        fault = "is too short to be a sound file";
        return std::nullopt;
    }
    const std::string kind(reinterpret_cast<const char*>(magic), 4);
    if (kind == "RIFF") {
        return readWavInfo(audio, fault);
    }
    if (kind == "OggS") {
        return readOggInfo(audio, fault);
    }
    fault = "is neither a WAV (RIFF) nor an OGG file";
    return std::nullopt;
}

} // namespace engine
