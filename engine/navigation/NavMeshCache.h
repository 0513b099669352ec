#pragma once

#include "engine/navigation/NavMeshTiles.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The disk cache of baked navigation meshes: one file per bake key under the user's cache
// directory. A file is taken only when it is whole: the right magic, format version and key,
// every tile inside the file and the checksum of all of it matching. Files are written to a
// temporary name and renamed, so a reader never sees half a file. Internal to navigation.
class NavMeshCache {
public:
    // The file that holds the bake with this key: cacheDir/navmesh/<key in hex>.bin.
    static std::filesystem::path fileFor(const std::filesystem::path& cacheDir, std::uint64_t key);

    // The cached tiles, or nothing: `fault` stays empty when there simply is no such file and
    // says what is wrong with one that is refused.
    static std::optional<NavMeshTiles> read(const std::filesystem::path& file, std::uint64_t key,
                                            std::string& fault);
    // False with the reason in `fault` when the file could not be written.
    static bool write(const std::filesystem::path& file, std::uint64_t key,
                      const NavMeshTiles& tiles, std::string& fault);

    // The layout, for tests that craft damaged files.
    static constexpr char kMagic[8] = {'N', 'C', 'N', 'A', 'V', 'M', 'S', 'H'};
    static constexpr std::uint32_t kVersion = 1;
};

} // namespace engine
