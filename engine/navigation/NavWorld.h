#pragma once

// The live navigation mesh with its queries, its islands and the crowd of agents on it.
// Internal to navigation: Navigation owns one, NavAgent steers through it.

#include "engine/core/Math.h"
#include "engine/navigation/DetourHandles.h"
#include "engine/navigation/NavMeshBakeSettings.h"
#include "engine/navigation/NavMeshTiles.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class NavWorld {
public:
    struct Point {
        dtPolyRef ref = 0;
        vec3 position{0};
        float distance = 0;
    };

    NavWorld();
    ~NavWorld();
    NavWorld(const NavWorld&) = delete;
    NavWorld& operator=(const NavWorld&) = delete;

    // Makes the tiles the live mesh (the world keeps them: Detour reads them in place). False,
    // with the reason in `fault` and no mesh, when Detour refuses them.
    bool use(NavMeshTiles tiles, const NavMeshBakeSettings& settings, std::string& fault);
    void clear();

    bool hasMesh() const { return mesh_ != nullptr; }
    const NavMeshBakeSettings& settings() const { return settings_; }
    dtNavMesh& mesh() const { return *mesh_; }
    const dtNavMeshQuery& query() const { return *query_; }
    std::size_t memoryBytes() const;
    int tileCount() const { return static_cast<int>(tiles_.tiles.size()); }
    int polygonCount() const { return polygonCount_; }

    // The mesh point nearest to `point` (straight-line distance) inside the box of
    // `halfExtents` around it, on the areas in `areaMask`; only on one island when `island` is
    // not negative.
    std::optional<Point> nearestInBox(const vec3& point, const vec3& halfExtents, int areaMask,
                                      int island = -1) const;
    // The mesh point nearest to `point` within `maxDistance` (a sphere).
    std::optional<Point> nearestWithin(const vec3& point, float maxDistance, int areaMask) const;
    // The navigation area (0..15) of a polygon.
    int areaOf(dtPolyRef ref) const;
    // The island of connected polygons a polygon lies on (-1 for none): an agent can walk
    // between two polygons only when they lie on the same island.
    int islandOf(dtPolyRef ref) const;
    dtNavMeshQuery& editableQuery() const { return *query_; }

    // The crowd; created with the mesh, recreated larger by Navigation when it fills up.
    dtCrowd* crowd() const { return crowd_.get(); }
    int crowdCapacity() const { return crowdCapacity_; }
    bool createCrowd(int capacity, float maxAgentRadius);
    // The crowd's filter slot for an area mask (slots are handed out as masks appear).
    int filterSlot(int areaMask);

private:
    void findIslands();

    NavMeshTiles tiles_;
    NavMeshBakeSettings settings_;
    DetourPtr<dtNavMesh> mesh_;
    DetourPtr<dtNavMeshQuery> query_;
    DetourPtr<dtCrowd> crowd_;
    int crowdCapacity_ = 0;
    std::vector<int> filterMasks_;
    int polygonCount_ = 0;
    // Island number of each polygon: islands_[islandStart_[tile index] + polygon index].
    std::vector<int> islandStart_;
    std::vector<int> islands_;
};

// The Detour filter that passes the polygons of the areas in a mask (bit i: area i).
unsigned short areaFlags(int areaMask);

} // namespace engine
