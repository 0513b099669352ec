#pragma once

#include <string>
#include <vector>

namespace engine {

// What the navigation mesh is baked for: the walking agent's size and abilities and the
// resolution of the voxel grid. Lengths are in metres, the slope in degrees.
//
// A slope is walkable when it is within maxSlope and the ground rises from cell to cell by no
// more than half of maxClimb: with the defaults, up to about 38 degrees.
struct NavMeshBakeSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float maxClimb = 0.4f;
    float maxSlope = 45.0f;
    // Horizontal and vertical size of a voxel; the radius and the climb are rounded to them.
    float cellSize = 0.25f;
    float cellHeight = 0.1f;
    // Cells along a side of a square tile; a level is baked tile by tile, in parallel.
    int tileSize = 64;

    // The same settings with every value out of its range replaced: one below its range or
    // not finite by the default, one above it by its upper bound; one line per value replaced
    // in `faults`.
    NavMeshBakeSettings sanitized(std::vector<std::string>& faults) const;

    friend bool operator==(const NavMeshBakeSettings&, const NavMeshBakeSettings&) = default;
};

} // namespace engine
