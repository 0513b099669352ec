#pragma once

#include "engine/navigation/NavMeshBakeSettings.h"
#include "engine/navigation/NavMeshTiles.h"

#include <atomic>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct NavMeshInput;

// Bakes a tiled navigation mesh from triangles with Recast: each tile is voxelised, filtered
// for the agent's height, climb and slope, eroded by its radius, split into regions and turned
// into Detour polygons with height detail. Tiles bake in parallel. Internal to navigation.
class NavMeshBuilder {
public:
    // How far a bake has come, for whoever waits on it from another thread.
    struct Progress {
        std::atomic<std::size_t> tilesDone{0};
        std::atomic<std::size_t> tiles{0};
        // 0 to 1; 0 until the tiles are counted.
        float share() const {
            const std::size_t all = tiles.load();
            return all == 0 ? 0.0f : static_cast<float>(tilesDone.load()) / static_cast<float>(all);
        }
    };
    // Nothing when no tile could be baked or the level does not fit the mesh's addressing;
    // the reasons (and those of single tiles that failed) are added to `faults`.
    static std::optional<NavMeshTiles> bake(const NavMeshInput& input,
                                            const NavMeshBakeSettings& settings, int threads,
                                            std::vector<std::string>& faults,
                                            Progress* progress = nullptr);
};

} // namespace engine
