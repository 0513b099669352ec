/*
 * Builds WAV and Ogg files in memory as byte vectors and can put them on disk. Little-endian
 * writers append to a growing vector, the chunk and page builders wrap finished bytes with ids,
 * sizes and checksums, and the outer functions join the pieces into a file. Sizes are taken from
 * bytes already built, so a body has to be complete before it is wrapped. The audio data is
 * filler; the meaning lies in headers, sizes and granule positions.
 */
#pragma once

#include "engine/audio/AudioFile.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Small sound files written byte by byte, so that the header readers meet exactly the layout a
// test wants, broken ones included.
namespace audiotest {

using Bytes = std::vector<std::uint8_t>;

// The low byte goes first and bits above 16 are dropped: 0x1234 is appended as 0x34, 0x12. The
// wider writers are built on this one and share its byte order.
inline void put16(Bytes& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void put32(Bytes& b, std::uint32_t v) {
    put16(b, v & 0xffffu);
    put16(b, v >> 16);
}
inline void put64(Bytes& b, std::uint64_t v) {
    put32(b, static_cast<std::uint32_t>(v));
    put32(b, static_cast<std::uint32_t>(v >> 32));
}
inline void putText(Bytes& b, const std::string& text) {
    b.insert(b.end(), text.begin(), text.end());
}

// `declared` is written as the size whatever the body holds, so a chunk can claim a false length.
// The pad byte follows the real size and is not counted: 5 bytes declared as 5 take 8 + 5 + 1 = 14
// in the file.
inline void chunk(Bytes& b, const std::string& id, const Bytes& body, std::uint32_t declared) {
    putText(b, id);
    put32(b, declared);
    b.insert(b.end(), body.begin(), body.end());
    if (body.size() % 2) {
        b.push_back(0);
    }
}
inline void chunk(Bytes& b, const std::string& id, const Bytes& body) {
    chunk(b, id, body, static_cast<std::uint32_t>(body.size()));
}

struct Wav {
    std::uint16_t tag = 1; // PCM
    std::uint16_t channels = 2;
    std::uint32_t rate = 8000;
    std::uint16_t bits = 16;
    std::uint32_t frames = 8000;
    bool extensible = false;
    bool oddChunkFirst = false; // a "LIST" chunk of odd size before "fmt ", padded
    // Negative leaves the "fact" chunk out; zero still writes one that holds 0.
    std::int64_t factFrames = -1;
    std::int64_t declaredDataBytes = -1; // a data size other than what is written
    bool withFmt = true;
    bool withData = true;
};

inline Bytes wavBytes(const Wav& w) {
    Bytes body;
    putText(body, "WAVE");
    if (w.oddChunkFirst) {
        chunk(body, "LIST", Bytes{'I', 'N', 'F', 'O', 'x'});
    }
    // Bytes of one frame over all channels: 2 channels of 16 bits give 4, so the default 8000
    // frames make 32000 data bytes.
    const std::uint32_t blockAlign = w.channels * w.bits / 8u;
    if (w.withFmt) {
        Bytes fmt;
        put16(fmt, w.extensible ? 0xFFFEu : w.tag);
        put16(fmt, w.channels);
        put32(fmt, w.rate);
        put32(fmt, w.rate * blockAlign);
        put16(fmt, blockAlign);
        put16(fmt, w.bits);
        if (w.extensible) {
            // Counts the extension bytes that follow: 2 for the valid bits, 4 for the channel mask
            // and 16 for the GUID.
            put16(fmt, 22);
            put16(fmt, w.bits);
            put32(fmt, 3);
            put16(fmt, w.tag); // the GUID's first two bytes name the format
            fmt.resize(fmt.size() + 14, 0);
        }
        chunk(body, "fmt ", fmt);
    }
    if (w.factFrames >= 0) {
        Bytes fact;
        put32(fact, static_cast<std::uint32_t>(w.factFrames));
        chunk(body, "fact", fact);
    }
    if (w.withData) {
        const Bytes data(static_cast<std::size_t>(w.frames) * blockAlign, 0);
        chunk(body, "data", data,
              w.declaredDataBytes >= 0 ? static_cast<std::uint32_t>(w.declaredDataBytes)
                                       : static_cast<std::uint32_t>(data.size()));
    }
    Bytes file;
    putText(file, "RIFF");
    // The body already begins with "WAVE", so this size covers that word and the chunks but not
    // the 8 bytes of "RIFF" and the size itself. It stays true even when the data chunk declares a
    // false size.
    put32(file, static_cast<std::uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

// One Ogg page holding `body` as one packet (continued packets are not needed here), with its
// checksum set.
inline Bytes oggPage(std::uint8_t flags, std::int64_t granule, std::uint32_t serial,
                     std::uint32_t sequence, const Bytes& body) {
    Bytes page;
    putText(page, "OggS");
    page.push_back(0);
    page.push_back(flags);
    put64(page, static_cast<std::uint64_t>(granule));
    put32(page, serial);
    put32(page, sequence);
    // The checksum is computed with its own field at zero and filled in afterwards at offset 22,
    // which is 4 + 1 + 1 + 8 + 4 + 4.
    put32(page, 0);
    std::size_t left = body.size();
    Bytes lacing;
    // A value below 255 ends the packet, so 300 bytes give 255, 45 and exactly 255 bytes give 255,
    // 0. An empty body still needs one 0, hence the loop that runs at least once. The count must
    // fit in a byte, which limits a body to 65024 bytes.
    do {
        const std::size_t n = left < 255 ? left : 255;
        lacing.push_back(static_cast<std::uint8_t>(n));
        left -= n;
        if (n < 255) {
            break;
        }
    } while (true);
    page.push_back(static_cast<std::uint8_t>(lacing.size()));
    page.insert(page.end(), lacing.begin(), lacing.end());
    page.insert(page.end(), body.begin(), body.end());
    const std::uint32_t crc = engine::oggPageChecksum(page);
    for (int i = 0; i < 4; ++i) {
        page[22 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(crc >> (8 * i));
    }
    return page;
}

inline Bytes vorbisIdentification(std::uint8_t channels, std::uint32_t rate) {
    Bytes b;
    b.push_back(1);
    putText(b, "vorbis");
    put32(b, 0);
    b.push_back(channels);
    put32(b, rate);
    b.resize(b.size() + 12, 0); // bit rates
    b.push_back(0xb8);          // block sizes
    b.push_back(1);             // framing
    return b;
}

inline Bytes opusHead(std::uint8_t channels, std::uint16_t preSkip, std::uint32_t inputRate) {
    Bytes b;
    putText(b, "OpusHead");
    b.push_back(1);
    b.push_back(channels);
    put16(b, preSkip);
    put32(b, inputRate);
    put16(b, 0);
    b.push_back(0);
    return b;
}

inline void append(Bytes& to, const Bytes& more) {
    to.insert(to.end(), more.begin(), more.end());
}

// Missing folders are created and an old file is replaced. The stream closes on return, so the
// file can be read straight afterwards.
inline void writeFile(const std::filesystem::path& file, const Bytes& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// A Vorbis stream of `frames` frames at `rate` Hz over a few pages.
inline Bytes vorbisFile(std::uint32_t rate, std::int64_t frames, std::uint32_t serial = 7) {
    // The last page's granule position carries the length: 8000 frames give 0, 4000 and 8000 over
    // the three pages. The flags mark the first and last page, and the later bodies are filler,
    // not Vorbis data.
    Bytes file = oggPage(0x02, 0, serial, 0, vorbisIdentification(2, rate));
    append(file, oggPage(0x00, frames / 2, serial, 1, Bytes(300, 0x11)));
    append(file, oggPage(0x04, frames, serial, 2, Bytes(100, 0x22)));
    return file;
}

} // namespace audiotest
