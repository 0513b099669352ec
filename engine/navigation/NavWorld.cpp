/*
 * Holds one baked navigation mesh and answers where the nearest point on it lies, which connected
 * part a polygon belongs to and what area it has; it also owns the crowd that moves over the mesh.
 * use() builds the Detour objects on top of the tile bytes, takes them over once every step has
 * succeeded, and then numbers the connected parts. Nearest-point searches go from nearestWithin
 * through boxes of growing size to nearestInBox, where a Detour query hands the candidates to a
 * small collector. A crowd needs a loaded mesh and is dropped with it, so it has to be created
 * again after each use().
 */
#include "engine/navigation/NavWorld.h"

#include "engine/navigation/NavMeshInput.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// The size of the node pool a path search can draw on; a search that needs more nodes than this
// may give only a partial path.
constexpr int kQueryNodes = 2048;

// Keeps the nearest polygon point to a centre among the polygons a box query visits.
class NearestPolygon final : public dtPolyQuery {
public:
    // The two arrays are kept as pointers, so they must outlive this object. An island below 0
    // accepts polygons of any island.
    NearestPolygon(const NavWorld& world, const float* center, const float* halfExtents, int island)
        : world_(world), center_(center), halfExtents_(halfExtents), island_(island) {}

    // Detour may call this several times for one query, in batches, so the best point so far is
    // kept in the members.
    void process(const dtMeshTile* /*tile*/, dtPoly** /*polys*/, dtPolyRef* refs,
                 int count) override {
        for (int i = 0; i < count; ++i) {
            // An unknown polygon has island -1 and so fails this test too.
            if (island_ >= 0 && world_.islandOf(refs[i]) != island_) {
                continue;
            }
            float closest[3];
            if (dtStatusFailed(
                    world_.query().closestPointOnPoly(refs[i], center_, closest, nullptr))) {
                continue;
            }
            // The polygon overlaps the box, but its nearest point may still lie outside it.
            bool inside = true;
            for (int k = 0; k < 3; ++k) {
                inside = inside && std::abs(closest[k] - center_[k]) <= halfExtents_[k];
            }
            if (!inside) {
                continue;
            }
            const float d = dtVdistSqr(center_, closest);
            // Squared distances order the same way, which leaves the root to be taken once at the
            // end. On a tie the polygon seen first stays.
            if (d < bestDistanceSquared) {
                bestDistanceSquared = d;
                best = refs[i];
                dtVcopy(bestPoint, closest);
            }
        }
    }

    // 0 is never a valid polygon reference in Detour, so it stands for nothing found.
    dtPolyRef best = 0;
    float bestPoint[3] = {0, 0, 0};
    float bestDistanceSquared = std::numeric_limits<float>::max();

private:
    const NavWorld& world_;
    const float* center_;
    const float* halfExtents_;
    int island_;
};

} // namespace

// Keeps the low 16 bits, one per area: a mask of 5 lets in areas 0 and 2, and -1 becomes 0xffff.
// Detour accepts a polygon when its flags share at least one bit with these.
unsigned short areaFlags(int areaMask) {
    return static_cast<unsigned short>(static_cast<unsigned>(areaMask) & 0xffffu);
}

NavWorld::NavWorld() = default;
NavWorld::~NavWorld() {
    // The crowd and the query point into the mesh, and the mesh into the tiles.
    clear();
}

// Back to the state of a new world: islandOf answers -1, areaOf 0, and the nearest-point searches
// find nothing.
void NavWorld::clear() {
    crowd_.reset();
    crowdCapacity_ = 0;
    filterMasks_.clear();
    query_.reset();
    mesh_.reset();
    tiles_ = {};
    settings_ = {};
    islandStart_.clear();
    islands_.clear();
    polygonCount_ = 0;
}

bool NavWorld::use(NavMeshTiles tiles, const NavMeshBakeSettings& settings, std::string& fault) {
    // The old mesh goes first, so a failed load leaves an empty world and not the previous mesh.
    clear();
    DetourPtr<dtNavMesh> mesh(dtAllocNavMesh());
    DetourPtr<dtNavMeshQuery> query(dtAllocNavMeshQuery());
    if (!mesh || !query) {
        fault = "out of memory";
        return false;
    }
    dtNavMeshParams params{};
    dtVcopy(params.orig, tiles.origin);
    params.tileWidth = tiles.tileWidth;
    params.tileHeight = tiles.tileHeight;
    params.maxTiles = tiles.maxTiles;
    params.maxPolys = tiles.maxPolys;
    // Written as not greater than zero so that NaN is refused as well.
    if (!(tiles.tileWidth > 0) || !(tiles.tileHeight > 0) || dtStatusFailed(mesh->init(&params))) {
        fault = "Detour refuses the mesh layout";
        return false;
    }
    int polygons = 0;
    for (std::size_t i = 0; i < tiles.tiles.size(); ++i) {
        const NavMeshTiles::Tile& tile = tiles.tiles[i];
        // Flags 0: the tile data stays ours (in tiles_.storage) and is read in place.
        const dtStatus status =
            mesh->addTile(tiles.tileData(tile), static_cast<int>(tile.size), 0, 0, nullptr);
        if (dtStatusFailed(status)) {
            fault = "Detour refuses tile " + std::to_string(i) +
                    ((status & DT_WRONG_MAGIC)        ? " (wrong magic)"
                     : (status & DT_WRONG_VERSION)    ? " (wrong version)"
                     : (status & DT_ALREADY_OCCUPIED) ? " (its place is taken)"
                                                      : "");
            return false;
        }
        // The header is read after addTile has accepted the tile, and so has checked its magic and
        // version.
        const auto* header = reinterpret_cast<const dtMeshHeader*>(tiles.tileData(tile));
        // A polygon reference has just enough bits for maxPolys polygons. With 256 allowed that is
        // 8 bits, and polygon number 256 would spill into the bits of the tile number.
        if (header->polyCount > tiles.maxPolys) {
            fault = "tile " + std::to_string(i) + " has more polygons than the layout allows";
            return false;
        }
        polygons += header->polyCount;
    }
    if (dtStatusFailed(query->init(mesh.get(), kQueryNodes))) {
        fault = "out of memory for mesh queries";
        return false;
    }
    // Moving the vector keeps its buffer where it is, so the pointers the mesh holds into the tile
    // bytes stay valid; a copy would leave them dangling. The mesh object does not move either,
    // which keeps the query's pointer to it good.
    tiles_ = std::move(tiles);
    settings_ = settings;
    mesh_ = std::move(mesh);
    query_ = std::move(query);
    polygonCount_ = polygons;
    // Has to follow the assignments above, since it reads mesh_.
    findIslands();
    return true;
}

// An estimate: tile bytes, Detour's tile table and the island tables. The query's node pool and
// the crowd are not counted.
std::size_t NavWorld::memoryBytes() const {
    if (!mesh_) {
        return 0;
    }
    return tiles_.storage.size() +
           static_cast<std::size_t>(mesh_->getMaxTiles()) *
               (sizeof(dtMeshTile) + sizeof(dtMeshTile*)) +
           islands_.size() * sizeof(int) + islandStart_.size() * sizeof(int);
}

// First gives every tile slot a start in one flat array, then labels the polygons. Tiles with 3, 0
// and 5 polygons start at 0, 3 and 3, so polygon 2 of the last one is entry 5 of 8. Area flags
// play no part: polygons joined through an area that some agent may not enter still share an
// island.
void NavWorld::findIslands() {
    const dtNavMesh& mesh = *mesh_;
    islandStart_.assign(static_cast<std::size_t>(mesh.getMaxTiles()), 0);
    int total = 0;
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        islandStart_[static_cast<std::size_t>(t)] = total;
        const dtMeshTile* tile = mesh.getTile(t);
        if (tile && tile->header) {
            total += tile->header->polyCount;
        }
    }
    islands_.assign(static_cast<std::size_t>(total), -1);

    // Flood fill over the polygon links, within and between tiles.
    int island = 0;
    std::vector<dtPolyRef> open;
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        if (!tile || !tile->header) {
            continue;
        }
        const dtPolyRef base = mesh.getPolyRefBase(tile);
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const std::size_t slot = static_cast<std::size_t>(islandStart_[t] + p);
            if (islands_[slot] >= 0) {
                continue;
            }
            // Labelled when pushed, not when popped, so a polygon reached from several neighbours
            // enters the list once.
            islands_[slot] = island;
            // The base holds the tile's bits with a polygon number of 0, so OR-ing p in gives the
            // full reference.
            open.push_back(base | static_cast<dtPolyRef>(p));
            while (!open.empty()) {
                const dtPolyRef ref = open.back();
                open.pop_back();
                const dtMeshTile* at = nullptr;
                const dtPoly* poly = nullptr;
                // The unchecked lookup will do here, as these references come from the mesh
                // itself.
                mesh.getTileAndPolyByRefUnsafe(ref, &at, &poly);
                for (unsigned int l = poly->firstLink; l != DT_NULL_LINK; l = at->links[l].next) {
                    const dtPolyRef next = at->links[l].ref;
                    const int n = islandOf(next);
                    // islandOf also answers -1 for an empty reference, so next is tested
                    // separately.
                    if (next && n < 0) {
                        unsigned int salt = 0, it = 0, ip = 0;
                        mesh.decodePolyId(next, salt, it, ip);
                        islands_[static_cast<std::size_t>(islandStart_[it]) + ip] = island;
                        open.push_back(next);
                    }
                }
            }
            ++island;
        }
    }
}

// Two polygons with the same result of 0 or more are joined by links, directly or through others.
// -1 means no mesh, an empty reference, or one beyond the tables.
int NavWorld::islandOf(dtPolyRef ref) const {
    if (!mesh_ || !ref) {
        return -1;
    }
    unsigned int salt = 0, it = 0, ip = 0;
    mesh_->decodePolyId(ref, salt, it, ip);
    if (it >= islandStart_.size()) {
        return -1;
    }
    const std::size_t slot = static_cast<std::size_t>(islandStart_[it]) + ip;
    return slot < islands_.size() ? islands_[slot] : -1;
}

int NavWorld::areaOf(dtPolyRef ref) const {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (!mesh_ || dtStatusFailed(mesh_->getTileAndPolyByRef(ref, &tile, &poly))) {
        return 0;
    }
    // Areas are stored one higher than their number: a stored 1 reads as area 0 and 4 as area 3,
    // while a stored 0 is held at 0. A refused reference gives 0 as well, so 0 does not prove that
    // the polygon exists.
    return std::max(0, poly->getArea() - 1);
}

std::optional<NavWorld::Point> NavWorld::nearestInBox(const vec3& point, const vec3& halfExtents,
                                                      int areaMask, int island) const {
    if (!mesh_) {
        return std::nullopt;
    }
    dtQueryFilter filter;
    filter.setIncludeFlags(areaFlags(areaMask));
    const float center[3] = {point.x, point.y, point.z};
    const float extents[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
    // The filter sorts out areas before the collector sees a polygon; the collector then applies
    // the island and the exact box.
    NearestPolygon nearest(*this, center, extents, island);
    query_->queryPolygons(center, extents, &filter, &nearest);
    if (!nearest.best) {
        return std::nullopt;
    }
    return Point{nearest.best,
                 vec3(nearest.bestPoint[0], nearest.bestPoint[1], nearest.bestPoint[2]),
                 std::sqrt(nearest.bestDistanceSquared)};
}

std::optional<NavWorld::Point> NavWorld::nearestWithin(const vec3& point, float maxDistance,
                                                       int areaMask) const {
    // Boxes growing from small to the full radius: most points lie near the mesh, and a hit
    // no farther than the box's half size is the nearest point of all.
    float reach = std::min(maxDistance, 1.0f);
    for (;;) {
        const auto found = nearestInBox(point, vec3(reach), areaMask);
        if (found && found->distance <= reach) {
            return found->distance <= maxDistance ? found : std::nullopt;
        }
        if (reach >= maxDistance) {
            return std::nullopt;
        }
        reach = std::min(maxDistance, reach * 4);
    }
}

bool NavWorld::createCrowd(int capacity, float maxAgentRadius) {
    // The remembered masks describe filters inside the old crowd, so they go with it, even if
    // creating the new one fails.
    crowd_.reset();
    crowdCapacity_ = 0;
    filterMasks_.clear();
    if (!mesh_) {
        return false;
    }
    DetourPtr<dtCrowd> crowd(dtAllocCrowd());
    if (!crowd || !crowd->init(capacity, maxAgentRadius, mesh_.get())) {
        return false;
    }
    // One avoidance setting for every agent: a coarse adaptive sampling that keeps the cost per
    // agent flat from a handful of NPCs to a thousand.
    dtObstacleAvoidanceParams avoidance = *crowd->getObstacleAvoidanceParams(0);
    avoidance.velBias = 0.5f;
    // Five directions on two rings plus the centre make 11 candidate velocities per agent, tried
    // in a single pass.
    avoidance.adaptiveDivs = 5;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 1;
    crowd->setObstacleAvoidanceParams(0, &avoidance);
    crowd_ = std::move(crowd);
    crowdCapacity_ = capacity;
    // Claims slot 0 for all areas, the slot filterSlot falls back to. It must come after crowd_ is
    // set, or the mask would not be recorded.
    filterSlot(-1);
    return true;
}

// A mask's position in filterMasks_ is its filter number in the crowd, so agents with equal masks
// share a filter. After the -1 in slot 0, a first mask of 5 gets slot 1, and asking for 5 again
// returns 1.
int NavWorld::filterSlot(int areaMask) {
    for (std::size_t i = 0; i < filterMasks_.size(); ++i) {
        if (filterMasks_[i] == areaMask) {
            return static_cast<int>(i);
        }
    }
    // Detour has a fixed number of filters per crowd. Once they are used up, a new mask gets slot
    // 0 and its agents may enter all areas.
    if (!crowd_ || filterMasks_.size() >= DT_CROWD_MAX_QUERY_FILTER_TYPE) {
        return 0; // all areas
    }
    const int slot = static_cast<int>(filterMasks_.size());
    filterMasks_.push_back(areaMask);
    crowd_->getEditableFilter(slot)->setIncludeFlags(areaFlags(areaMask));
    return slot;
}

} // namespace engine
