/*
 * Works out the channel count, sample rate and length of a WAVE file from its chunks, without
 * decoding a sample. readWavInfo() walks the chunks in file order, gathers what "fmt ", "fact" and
 * "data" say, and judges the values after the walk. A file it cannot use gives nullopt and a
 * reason in `fault`, worded as the end of a sentence about the file.
 */
#include "engine/audio/AudioFile.h"

#include <array>
#include <cstring>

namespace engine {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
// A file with more chunks than this is not a sound file someone made on purpose.
constexpr int kMaxChunks = 4096;

struct Format {
    std::uint16_t tag = 0;
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint32_t byteRate = 0;
    std::uint16_t blockAlign = 0;
};

bool isId(const std::uint8_t* bytes, const char* id) {
    return std::memcmp(bytes, id, 4) == 0;
}

} // namespace

std::optional<AudioClipInfo> readWavInfo(AudioFile& file, std::string& fault) {
    std::array<std::uint8_t, 12> riff{};
    if (!file.readAt(0, riff) || !isId(riff.data() + 8, "WAVE")) {
        fault = "is a RIFF file but not a WAVE file";
        return std::nullopt;
    }
    std::optional<Format> format;
    // An optional keeps a data chunk of zero bytes, which is accepted, apart from a file with no
    // data chunk, which is refused.
    std::optional<std::uint64_t> dataBytes;
    std::optional<std::uint32_t> factFrames;
    std::uint64_t offset = riff.size();
    for (int chunk = 0; chunk < kMaxChunks && offset + 8 <= file.size(); ++chunk) {
        std::array<std::uint8_t, 8> header{};
        if (!file.readAt(offset, header)) {
            break;
        }
        const std::uint64_t size = littleEndian32(header.data() + 4);
        const std::uint64_t body = offset + header.size();
        if (isId(header.data(), "fmt ")) {
            std::array<std::uint8_t, 40> bytes{};
            // 16 bytes hold the plain fields; 26 reach the first two bytes of the extensible
            // form's GUID, at offset 24. A chunk of 18 bytes is read as 16, so the tag inside the
            // GUID is left alone for it.
            if (size < 16 || !file.readAt(body, std::span(bytes).first(size >= 26 ? 26 : 16))) {
                fault = "has a broken \"fmt \" chunk";
                return std::nullopt;
            }
            Format f;
            f.tag = littleEndian16(bytes.data());
            f.channels = littleEndian16(bytes.data() + 2);
            f.sampleRate = littleEndian32(bytes.data() + 4);
            f.byteRate = littleEndian32(bytes.data() + 8);
            f.blockAlign = littleEndian16(bytes.data() + 12);
            // The extensible form names the real format in the first two bytes of its GUID.
            if (f.tag == kFormatExtensible && size >= 26) {
                f.tag = littleEndian16(bytes.data() + 24);
            }
            format = f;
        } else if (isId(header.data(), "fact") && size >= 4) {
            std::array<std::uint8_t, 4> frames{};
            if (file.readAt(body, frames)) {
                factFrames = littleEndian32(frames.data());
            }
        } else if (isId(header.data(), "data")) {
            // A file cut short (or written while streaming, with the size left at its maximum)
            // plays what it holds.
            dataBytes = std::min(size, file.size() - body);
            if (size > file.size() - body) {
                break;
            }
        }
        // Chunks start at even offsets and the padding byte is not part of the size: a chunk of 5
        // bytes is followed by 1 byte to skip.
        offset = body + size + (size & 1);
        if (format && dataBytes) {
            break;
        }
    }
    if (!format) {
        fault = "has no \"fmt \" chunk";
        return std::nullopt;
    }
    if (!dataBytes) {
        fault = "has no \"data\" chunk";
        return std::nullopt;
    }
    if (format->channels == 0 || format->sampleRate == 0) {
        fault = "declares " + std::to_string(format->channels) + " channels at " +
                std::to_string(format->sampleRate) + " Hz";
        return std::nullopt;
    }
    AudioClipInfo info;
    info.format = AudioFileFormat::Wav;
    info.channels = format->channels;
    info.sampleRate = static_cast<int>(format->sampleRate);
    // PCM and float blocks have a fixed size, so the data size gives the length: 176400 bytes in
    // blocks of 4 are 44100 frames, 1 second at 44100 Hz. The integer division drops a last block
    // that was cut short. Other formats use the frame count of "fact", and the byte rate failing
    // that.
    if (format->tag == kFormatPcm || format->tag == kFormatFloat) {
        if (format->blockAlign == 0) {
            fault = "declares a block size of 0";
            return std::nullopt;
        }
        info.duration = static_cast<double>(*dataBytes / format->blockAlign) / format->sampleRate;
    } else if (factFrames) {
        info.duration = static_cast<double>(*factFrames) / format->sampleRate;
    } else if (format->byteRate > 0) {
        info.duration = static_cast<double>(*dataBytes) / format->byteRate;
    } else {
        fault = "is compressed (format " + std::to_string(format->tag) +
                ") and tells neither its length nor its byte rate";
        return std::nullopt;
    }
    return info;
}

} // namespace engine
