#pragma once

#include "engine/navigation/NavMeshBakeSettings.h"
#include "engine/navigation/NavMeshTiles.h"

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
    // Nothing when no tile could be baked or the level does not fit the mesh's addressing;
    // the reasons (and those of single tiles that failed) are added to `faults`.
    static std::optional<NavMeshTiles> bake(const NavMeshInput& input,
                                            const NavMeshBakeSettings& settings, int threads,
                                            std::vector<std::string>& faults);
};

} // namespace engine
