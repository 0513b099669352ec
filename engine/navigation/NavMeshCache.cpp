/*
 * Keeps baked navigation meshes on disk, one file per scene and key. Writing builds the complete
 * file in memory, ends it with a checksum and moves it into place by renaming. Reading loads the
 * file in one piece and checks it from the outside in, from size and magic down to the single
 * tiles, before any tile is handed out. Pruning goes by file names alone, so the name format is
 * shared between the function that makes names and those that recognise them.
 */
#include "engine/navigation/NavMeshCache.h"

#include "engine/core/ContentError.h"
#include "engine/navigation/NavHash.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string_view>
#include <system_error>
#include <vector>

namespace engine {

namespace {

// The file: a fixed header, a table of tiles (offset and size from the start of the file),
// the tiles' Detour data at 4-byte aligned offsets, and a checksum of everything before it.
struct Header {
    char magic[8];
    std::uint32_t version;
    std::uint32_t tileCount;
    std::uint64_t key;
    float origin[3];
    float tileWidth;
    float tileHeight;
    std::int32_t maxTiles;
    std::int32_t maxPolys;
    // Brings the members to 56 bytes, a multiple of the 8 that `key` is aligned to, so the struct
    // has no hidden padding.
    std::uint32_t reserved;
};
// The struct is copied to and from the file byte for byte, so a change to its layout is a change
// of format and needs a new kVersion.
static_assert(sizeof(Header) == 56);

// 32 bits are enough for the offsets, as read() refuses files above 1 GiB.
struct TableEntry {
    std::uint32_t offset;
    std::uint32_t size;
};

// A navigation mesh is a few megabytes; anything far larger is not one of ours.
constexpr std::uintmax_t kMaxFileSize = std::uintmax_t{1} << 30;

// Rounds up to a multiple of 4: 10 gives 12, and 12 stays 12.
std::size_t aligned(std::size_t n) {
    return (n + 3) & ~std::size_t{3};
}

// A 64-bit key in hexadecimal, four bits to a digit.
constexpr std::size_t kKeyDigits = 16;
constexpr std::string_view kSuffix = ".bin";

// The scene's part of a file name: no separator of ours ('-') and nothing a file system minds.
std::string sceneTag(const std::string& scene) {
    std::string tag;
    for (const char c : scene) {
        const bool plain =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        // Goes byte by byte: "caves/level-2" becomes "caves_level_2", and a letter outside ASCII
        // becomes one underscore per byte.
        tag += plain ? c : '_';
    }
    return tag.empty() ? std::string("scene") : tag;
}

// The scene tag of a cache file's name, or nothing when the name is not one of ours.
std::optional<std::string> tagOf(const std::string& name) {
    // The dash, 16 digits and the suffix make 21 characters. They are counted from the end, and a
    // name needs at least one more in front of them for the tag.
    const std::size_t tail = 1 + kKeyDigits + kSuffix.size();
    if (name.size() <= tail || name[name.size() - tail] != '-' ||
        name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0) {
        return std::nullopt;
    }
    for (std::size_t i = name.size() - tail + 1; i < name.size() - kSuffix.size(); ++i) {
        if (!std::isxdigit(static_cast<unsigned char>(name[i]))) {
            return std::nullopt;
        }
    }
    return name.substr(0, name.size() - tail);
}

// Earlier builds named a bake by its key alone ("<16 hex digits>.bin"); no scene reads those
// any more, so they are only disk space.
bool isKeyOnlyName(const std::string& name) {
    if (name.size() != kKeyDigits + kSuffix.size() ||
        name.compare(kKeyDigits, kSuffix.size(), kSuffix) != 0) {
        return false;
    }
    return std::all_of(name.begin(), name.begin() + kKeyDigits,
                       [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

} // namespace

std::filesystem::path NavMeshCache::fileFor(const std::filesystem::path& cacheDir,
                                            const std::string& scene, std::uint64_t key) {
    char hex[kKeyDigits + 1];
    // Padded with zeros to the full 16 digits, because tagOf() finds the dash by its distance from
    // the end.
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(key));
    return cacheDir / "navmesh" / (sceneTag(scene) + "-" + hex + std::string(kSuffix));
}

// Deletes the other bakes of the same scene in the file's directory and returns how many went.
// `file` itself stays, and a name without a tag deletes nothing. A file that cannot be removed is
// just not counted.
int NavMeshCache::pruneBeside(const std::filesystem::path& file) {
    const auto tag = tagOf(file.filename().string());
    if (!tag) {
        return 0;
    }
    std::error_code error;
    // Collected first and removed after the loop, since it is unspecified whether a directory
    // iterator notices entries deleted while it runs.
    std::vector<std::filesystem::path> older;
    for (std::filesystem::directory_iterator it(file.parent_path(), error), end;
         !error && it != end; it.increment(error)) {
        const std::filesystem::path& other = it->path();
        const std::string name = other.filename().string();
        // Tags are compared whole, so "cave" does not match "cave_2". The temporary files of
        // write() do not end in ".bin" and so are left alone while another process fills them.
        if (other.filename() != file.filename() && (tagOf(name) == tag || isKeyOnlyName(name)) &&
            it->is_regular_file(error)) {
            older.push_back(other);
        }
    }
    int removed = 0;
    for (const std::filesystem::path& other : older) {
        removed += std::filesystem::remove(other, error) ? 1 : 0;
    }
    return removed;
}

// A file that does not exist gives nothing and an empty fault, an ordinary miss; one that exists
// but cannot be used gives a fault.
std::optional<NavMeshTiles> NavMeshCache::read(const std::filesystem::path& file, std::uint64_t key,
                                               std::string& fault) {
    fault.clear();
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) {
        if (std::filesystem::exists(file, error)) {
            fault = "cannot read its size";
        }
        return std::nullopt;
    }
    // Checked before the resize, so that a huge file does not cause a huge allocation.
    if (size > kMaxFileSize) {
        fault = "it is " + std::to_string(size) + " bytes, too large to be a navigation mesh";
        return std::nullopt;
    }
    NavMeshTiles tiles;
    tiles.storage.resize(static_cast<std::size_t>(size));
    {
        std::ifstream in(file, std::ios::binary);
        if (!in.read(reinterpret_cast<char*>(tiles.storage.data()),
                     static_cast<std::streamsize>(size))) {
            fault = "it cannot be read";
            return std::nullopt;
        }
    }
    const unsigned char* bytes = tiles.storage.data();

    Header header;
    // The smallest size is 56 + 8 = 64 bytes. Below that the header copy would read past the end
    // and the subtraction for payloadEnd could wrap around.
    if (size < sizeof header + sizeof(std::uint64_t)) {
        fault = "it is truncated (" + std::to_string(size) + " bytes)";
        return std::nullopt;
    }
    std::memcpy(&header, bytes, sizeof header);
    if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0) {
        fault = "it is not a navigation mesh file (wrong magic)";
        return std::nullopt;
    }
    // Comes before the checksum, so that a file of another format is reported as that and not as
    // damaged.
    if (header.version != kVersion) {
        fault = "its format version is " + std::to_string(header.version) + ", not " +
                std::to_string(kVersion);
        return std::nullopt;
    }
    const std::size_t payloadEnd = static_cast<std::size_t>(size) - sizeof(std::uint64_t);
    // The count is widened before it is multiplied, so that with a 64-bit size_t a damaged count
    // cannot wrap to a small table.
    const std::size_t tableEnd = sizeof header + std::size_t{header.tileCount} * sizeof(TableEntry);
    if (header.tileCount == 0 || tableEnd > payloadEnd) {
        fault = "it is truncated or its tile table is damaged";
        return std::nullopt;
    }
    std::uint64_t stored;
    std::memcpy(&stored, bytes + payloadEnd, sizeof stored);
    if (NavHash::of(bytes, payloadEnd) != stored) {
        fault = "its checksum does not match (the file is damaged or truncated)";
        return std::nullopt;
    }
    // The key is stored inside as well, so a renamed or copied file is not taken for another bake.
    if (header.key != key) {
        fault = "it holds a different bake than its name says";
        return std::nullopt;
    }
    // maxTiles is the size of the grid and may exceed the tiles stored, but not fall below them.
    // The sign is tested first, as a negative number would become a large one in the cast.
    if (header.maxTiles <= 0 || header.maxPolys <= 0 ||
        static_cast<std::uint32_t>(header.maxTiles) < header.tileCount) {
        fault = "its mesh layout is damaged";
        return std::nullopt;
    }

    // Tiles have to follow the table in ascending order without overlapping; gaps are accepted,
    // because padding leaves up to 3 bytes between them.
    std::size_t previousEnd = tableEnd;
    for (std::uint32_t i = 0; i < header.tileCount; ++i) {
        TableEntry entry;
        std::memcpy(&entry, bytes + sizeof header + i * sizeof entry, sizeof entry);
        if (entry.offset % 4 != 0 || entry.offset < previousEnd || entry.size == 0 ||
            std::size_t{entry.offset} + entry.size > payloadEnd) {
            fault = "its tile " + std::to_string(i) + " lies outside the file";
            return std::nullopt;
        }
        // Offsets count from the start of the storage, which here is the whole file with its
        // header and table, so the tile data needs no second copy.
        tiles.tiles.push_back({entry.offset, entry.size});
        previousEnd = std::size_t{entry.offset} + entry.size;
    }
    std::memcpy(tiles.origin, header.origin, sizeof tiles.origin);
    tiles.tileWidth = header.tileWidth;
    tiles.tileHeight = header.tileHeight;
    tiles.maxTiles = header.maxTiles;
    tiles.maxPolys = header.maxPolys;
    return tiles;
}

// The final name is touched by nothing but the rename, so a write that fails before it leaves an
// earlier file as it was.
bool NavMeshCache::write(const std::filesystem::path& file, std::uint64_t key,
                         const NavMeshTiles& tiles, std::string& fault) {
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.version = kVersion;
    header.tileCount = static_cast<std::uint32_t>(tiles.tiles.size());
    header.key = key;
    std::memcpy(header.origin, tiles.origin, sizeof header.origin);
    header.tileWidth = tiles.tileWidth;
    header.tileHeight = tiles.tileHeight;
    header.maxTiles = tiles.maxTiles;
    header.maxPolys = tiles.maxPolys;

    std::size_t size = sizeof header + tiles.tiles.size() * sizeof(TableEntry);
    for (const NavMeshTiles::Tile& tile : tiles.tiles) {
        size += aligned(tile.size);
    }
    // Filled with zeros, so the padding between tiles has a fixed value; the checksum covers it
    // too.
    std::vector<unsigned char> bytes(size + sizeof(std::uint64_t), 0);
    std::memcpy(bytes.data(), &header, sizeof header);
    // The header and the 8-byte entries add up to a multiple of 4, so the first tile is aligned.
    // With two tiles it starts at 56 + 16 = 72, and if it has 10 bytes the second starts at 84.
    std::size_t offset = sizeof header + tiles.tiles.size() * sizeof(TableEntry);
    for (std::size_t i = 0; i < tiles.tiles.size(); ++i) {
        const NavMeshTiles::Tile& tile = tiles.tiles[i];
        const TableEntry entry{static_cast<std::uint32_t>(offset),
                               static_cast<std::uint32_t>(tile.size)};
        std::memcpy(bytes.data() + sizeof header + i * sizeof entry, &entry, sizeof entry);
        std::memcpy(bytes.data() + offset, tiles.tileData(tile), tile.size);
        offset += aligned(tile.size);
    }
    const std::uint64_t checksum = NavHash::of(bytes.data(), size);
    std::memcpy(bytes.data() + size, &checksum, sizeof checksum);

    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error) {
        fault = "cannot create " + shownPath(file.parent_path()) + ": " + error.message();
        return false;
    }
    // A name of our own per process, so two running games never write into the same file.
    std::filesystem::path temporary = file;
    temporary += ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        // Closed before the test, so that an error in the last flush is noticed as well.
        out.close();
        if (!out) {
            fault = "cannot write " + shownPath(temporary);
            std::filesystem::remove(temporary, error);
            return false;
        }
    }
    // The temporary file is in the same directory and so normally on the same file system, which a
    // rename needs. On POSIX it replaces an existing file in one step, so a reader finds either
    // the old file or the complete new one.
    std::filesystem::rename(temporary, file, error);
    if (error) {
        fault = "cannot move " + shownPath(temporary) + " to its place: " + error.message();
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

} // namespace engine
