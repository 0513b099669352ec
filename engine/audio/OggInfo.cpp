#include "engine/audio/AudioFile.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace engine {
namespace {

constexpr std::size_t kPageHeaderBytes = 27;
// The largest page: the header, 255 lacing values and 255 segments of 255 bytes.
constexpr std::size_t kMaxPageBytes = kPageHeaderBytes + 255 + 255 * 255;
constexpr std::uint8_t kFirstPageFlag = 0x02;
// Opus always counts granules at 48 kHz, whatever rate the recording was made at.
constexpr int kOpusGranuleRate = 48000;

constexpr std::array<std::uint32_t, 256> makeChecksumTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t r = i << 24;
        for (int bit = 0; bit < 8; ++bit) {
            r = (r & 0x80000000u) ? (r << 1) ^ 0x04c11db7u : r << 1;
        }
        table[i] = r;
    }
    return table;
}
constexpr std::array<std::uint32_t, 256> kChecksumTable = makeChecksumTable();

struct Page {
    std::uint8_t flags = 0;
    std::int64_t granule = 0;
    std::uint32_t serial = 0;
    std::size_t headerBytes = 0; // the fixed header and the lacing values
    std::size_t bodyBytes = 0;
};

// A page starting at `bytes[0]` whose whole extent lies in `bytes` and whose checksum holds;
// anything else that merely starts with "OggS" (audio data can) is not a page.
std::optional<Page> parsePage(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kPageHeaderBytes || std::memcmp(bytes.data(), "OggS", 4) != 0 ||
        bytes[4] != 0) {
        return std::nullopt;
    }
    Page page;
    page.flags = bytes[5];
    page.granule = static_cast<std::int64_t>(littleEndian64(bytes.data() + 6));
    page.serial = littleEndian32(bytes.data() + 14);
    const std::size_t segments = bytes[26];
    page.headerBytes = kPageHeaderBytes + segments;
    if (bytes.size() < page.headerBytes) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < segments; ++i) {
        page.bodyBytes += bytes[kPageHeaderBytes + i];
    }
    const std::size_t total = page.headerBytes + page.bodyBytes;
    if (bytes.size() < total ||
        oggPageChecksum(bytes.first(total)) != littleEndian32(bytes.data() + 22)) {
        return std::nullopt;
    }
    return page;
}

// The granule position of the last page of stream `serial`, looking back from the end of the
// file a window at a time (another stream's pages may come last).
std::optional<std::int64_t> lastGranule(AudioFile& file, std::uint32_t serial) {
    std::uint64_t end = file.size();
    std::vector<std::uint8_t> window;
    while (end > 0) {
        const std::uint64_t start = end > 2 * kMaxPageBytes ? end - 2 * kMaxPageBytes : 0;
        window.resize(static_cast<std::size_t>(end - start));
        if (!file.readAt(start, window)) {
            return std::nullopt;
        }
        // Pages are tried from the last possible start backwards; the first good one of our
        // stream with a position is the answer.
        for (std::size_t at = window.size() >= 4 ? window.size() - 4 : 0;; --at) {
            if (window[at] == 'O' && std::memcmp(window.data() + at, "OggS", 4) == 0) {
                const auto page = parsePage(std::span<const std::uint8_t>(window).subspan(at));
                if (page && page->serial == serial && page->granule >= 0) {
                    return page->granule;
                }
            }
            if (at == 0) {
                break;
            }
        }
        if (start == 0) {
            break;
        }
        // Step back by one page less than the window, so a page across the edge is seen whole.
        end = start + kMaxPageBytes;
        if (end >= start + window.size()) {
            break;
        }
    }
    return std::nullopt;
}

} // namespace

std::uint32_t oggPageChecksum(std::span<const std::uint8_t> page) {
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < page.size(); ++i) {
        const std::uint8_t byte = (i >= 22 && i < 26) ? 0 : page[i];
        crc = (crc << 8) ^ kChecksumTable[((crc >> 24) ^ byte) & 0xffu];
    }
    return crc;
}

std::optional<AudioClipInfo> readOggInfo(AudioFile& file, std::string& fault) {
    std::vector<std::uint8_t> first(
        static_cast<std::size_t>(std::min<std::uint64_t>(file.size(), kMaxPageBytes)));
    if (!file.readAt(0, first)) {
        fault = "cannot be read";
        return std::nullopt;
    }
    const auto page = parsePage(first);
    if (!page) {
        fault = "has a broken first page";
        return std::nullopt;
    }
    if (!(page->flags & kFirstPageFlag)) {
        fault = "does not begin a stream on its first page";
        return std::nullopt;
    }
    const std::span<const std::uint8_t> packet =
        std::span<const std::uint8_t>(first).subspan(page->headerBytes, page->bodyBytes);
    AudioClipInfo info;
    std::int64_t skipped = 0;
    int granuleRate = 0;
    if (packet.size() >= 16 && packet[0] == 1 && std::memcmp(packet.data() + 1, "vorbis", 6) == 0) {
        info.format = AudioFileFormat::OggVorbis;
        info.channels = packet[11];
        info.sampleRate = static_cast<int>(littleEndian32(packet.data() + 12));
        granuleRate = info.sampleRate;
    } else if (packet.size() >= 16 && std::memcmp(packet.data(), "OpusHead", 8) == 0) {
        info.format = AudioFileFormat::OggOpus;
        info.channels = packet[9];
        skipped = littleEndian16(packet.data() + 10);
        info.sampleRate = static_cast<int>(littleEndian32(packet.data() + 12));
        granuleRate = kOpusGranuleRate;
    } else {
        fault = "holds neither a Vorbis nor an Opus stream";
        return std::nullopt;
    }
    if (info.channels == 0 || granuleRate <= 0) {
        fault = "declares " + std::to_string(info.channels) + " channels at " +
                std::to_string(granuleRate) + " Hz";
        return std::nullopt;
    }
    const auto granule = lastGranule(file, page->serial);
    if (!granule) {
        fault = "has no last page telling its length";
        return std::nullopt;
    }
    info.duration = static_cast<double>(std::max<std::int64_t>(*granule - skipped, 0)) /
                    static_cast<double>(granuleRate);
    return info;
}

} // namespace engine
