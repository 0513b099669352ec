#pragma once

#include "engine/navigation/NavMeshTiles.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The disk cache of baked navigation meshes: one file per scene and bake key under the user's
// cache directory, and only the newest of a scene kept. A file is taken only when it is whole: the
// right magic, format version and key, every tile inside the file and the checksum of all of it
// matching. Files are written to a temporary name and renamed, so a reader never sees half a file.
// Internal to navigation.
class NavMeshCache {
public:
    // The file that holds the scene's bake with this key: cacheDir/navmesh/<scene>-<key in
    // hex>.bin, the scene's name kept to letters, digits and underscores.
    static std::filesystem::path fileFor(const std::filesystem::path& cacheDir,
                                         const std::string& scene, std::uint64_t key);
    // Removes the other bakes of the same scene beside `file`, the one in use: a level that
    // changed never needs its old mesh again. Returns how many were removed.
    static int pruneBeside(const std::filesystem::path& file);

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
