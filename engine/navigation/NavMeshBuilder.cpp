/*
 * Turns level triangles into Detour tile data. The level is cut into a grid of square tiles, and
 * each triangle is handed to the tiles it can affect. Worker threads then take tiles from a shared
 * counter and run the Recast steps on them through one shared baker, each result going to its own
 * slot. Once the workers have joined, the calling thread gathers the faults, checks that tile and
 * polygon numbers fit Detour's addressing, and packs the tiles into one buffer.
 */
#include "engine/navigation/NavMeshBuilder.h"

#include "engine/navigation/DetourHandles.h"
#include "engine/navigation/NavMeshInput.h"

#include <DetourNavMeshBuilder.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <thread>

namespace engine {

namespace {

// Polygons have at most this many corners; Detour's own limit.
constexpr int kVertsPerPoly = DT_VERTS_PER_POLYGON;
// Regions smaller than this many cells are dropped (specks on top of props), and regions
// below the merge size are joined to a neighbour to keep the polygon count down.
constexpr int kMinRegionCells = 8 * 8;
constexpr int kMergeRegionCells = 20 * 20;
// Polygon edges follow the voxel outline within this many cells, and are at most this long.
constexpr float kMaxSimplificationError = 1.3f;
// TileBaker turns this into cells: 48 of them at a cell size of 0.25.
constexpr float kMaxEdgeLength = 12.0f; // metres
// Height detail: sample every few cells, keep within one cell height of the surface.
constexpr float kDetailSampleCells = 6.0f;
constexpr float kDetailMaxErrorCells = 1.0f;
// Detour addresses a polygon with 22 bits shared between the tile and the polygon in it.
constexpr int kPolyRefBits = 22;

// Collects the first error Recast reports, for the bake's fault line.
class BuildContext final : public rcContext {
public:
    // The argument turns logging on, without which Recast would not call doLog; the timers are
    // switched off because nothing here reads them.
    BuildContext() : rcContext(true) { enableTimer(false); }
    std::string firstError;

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR && firstError.empty()) {
            // A negative length would turn into a huge size_t, hence the lower limit of 0.
            firstError.assign(msg, static_cast<std::size_t>(std::max(len, 0)));
        }
    }
};

// What one tile is baked from. The two arrays run in parallel, so the length of `areas` is the
// triangle count, and a job where it is empty is not baked. The indices still refer to the vertex
// array of the whole input.
struct TileJob {
    int x = 0;
    int z = 0;
    std::vector<int> triangles; // three vertex indices per triangle
    std::vector<unsigned char> areas;
};

// The outcome for one tile: data with its size and polygon count, or a fault and no data, or
// neither when the tile has nothing to walk on.
struct TileResult {
    DetourPtr<unsigned char> data;
    int size = 0;
    int polygons = 0;
    std::string fault;
};

// The smallest power of two that is not below v: 100 gives 128, 64 stays 64, and 0 gives 1.
int nextPowerOfTwo(int v) {
    int p = 1;
    while (p < v) {
        p <<= 1;
    }
    return p;
}

// The exponent of a power of two: 128 gives 7 and 1 gives 0. Both callers pass a result of
// nextPowerOfTwo, so nothing is rounded here.
int log2Of(int powerOfTwo) {
    int bits = 0;
    while ((1 << bits) < powerOfTwo) {
        ++bits;
    }
    return bits;
}

// The Recast area of each triangle: its navigation area + 1 when its slope is walkable,
// otherwise none (it still blocks: agents do not fit under or through it).
std::vector<unsigned char> recastAreas(const NavMeshInput& input, float maxSlopeDegrees) {
    // Cosines are compared instead of angles: at a limit of 45 degrees the unit normal's y must be
    // above about 0.707, and a flatter face has a larger y.
    const float minNormalY = std::cos(maxSlopeDegrees / 180.0f * RC_PI);
    std::vector<unsigned char> areas(input.areas.size(), RC_NULL_AREA);
    const float* v = input.vertices.data();
    for (std::size_t t = 0; t < input.areas.size(); ++t) {
        if (input.areas[t] < 0) {
            continue;
        }
        const float* a = v + 3 * input.triangles[3 * t];
        const float* b = v + 3 * input.triangles[3 * t + 1];
        const float* c = v + 3 * input.triangles[3 * t + 2];
        const float e0[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
        const float e1[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
        float n[3];
        // The winding decides which way the normal points, so a floor wound the other way round
        // faces down and is not walkable.
        rcVcross(n, e0, e1);
        const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        // A triangle without surface has a normal of length 0; it stays unwalkable and the
        // division is skipped.
        if (length > 0 && n[1] / length > minNormalY) {
            // Shifted by one because 0 is RC_NULL_AREA: navigation area 0 is stored as 1. The
            // finished tile keeps the shifted area, while the polygon flags in bake() undo the
            // shift.
            areas[t] = static_cast<unsigned char>(input.areas[t] + 1);
        }
    }
    return areas;
}

// Holds the settings converted to voxel units and the solids, which are looked up once for the
// whole level. bake() is const and changes no member, so the worker threads share one instance.
// The input is held by reference and must outlive the baker.
class TileBaker {
public:
    TileBaker(const NavMeshInput& input, const NavMeshBakeSettings& s)
        : input_(input), solids_(input.findSolids()) {
        cfg_.cs = s.cellSize;
        cfg_.ch = s.cellHeight;
        cfg_.walkableSlopeAngle = s.maxSlope;
        // Rounded so that the agent is not given more freedom than it has: height and radius up,
        // climb down. A radius of 0.5 over cells of 0.2 is 2.5 and becomes 3 cells; a climb of
        // 0.35 over 0.1 is 3.5 and becomes 3.
        cfg_.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
        cfg_.walkableClimb = static_cast<int>(std::floor(s.maxClimb / s.cellHeight));
        cfg_.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
        cfg_.maxEdgeLen = static_cast<int>(kMaxEdgeLength / s.cellSize);
        cfg_.maxSimplificationError = kMaxSimplificationError;
        cfg_.minRegionArea = kMinRegionCells;
        cfg_.mergeRegionArea = kMergeRegionCells;
        cfg_.maxVertsPerPoly = kVertsPerPoly;
        cfg_.tileSize = s.tileSize;
        // The grid reaches past the tile by the radius plus three spare cells, so that erosion at
        // the tile's edge sees the neighbouring ground and adjacent tiles meet. With the default
        // settings that is 2 + 3 = 5 cells, and the grid is 64 + 10 = 74 cells wide.
        cfg_.borderSize = cfg_.walkableRadius + 3;
        cfg_.width = cfg_.tileSize + cfg_.borderSize * 2;
        cfg_.height = cfg_.tileSize + cfg_.borderSize * 2;
        // These two are in metres, unlike the cell counts above: by default a sample every 1.5 m
        // and an error of 0.1 m.
        cfg_.detailSampleDist = s.cellSize * kDetailSampleCells;
        cfg_.detailSampleMaxError = s.cellHeight * kDetailMaxErrorCells;
        // Detour's tile data takes the agent's real measures, not the rounded cell counts.
        agentHeight_ = s.agentHeight;
        agentRadius_ = s.agentRadius;
        agentClimb_ = s.maxClimb;
        tileWidth_ = static_cast<float>(cfg_.tileSize) * cfg_.cs;
    }

    float tileWidth() const { return tileWidth_; }
    float borderWidth() const { return static_cast<float>(cfg_.borderSize) * cfg_.cs; }

    // Runs the Recast steps for one tile; each step needs the result of those before it, so their
    // order is fixed. All working data is local to the call. A step that fails ends the tile with
    // a fault and does not affect the others.
    TileResult bake(const TileJob& job) const {
        TileResult result;
        BuildContext ctx;
        rcConfig cfg = cfg_;
        // The tile's square starts job.x tile widths from the level's low corner, and the border
        // widens it on both sides. With the default settings tile 1 covers 16 to 32 m from that
        // corner and its grid 14.75 to 33.25 m.
        cfg.bmin[0] = input_.boundsMin[0] + static_cast<float>(job.x) * tileWidth_ - borderWidth();
        cfg.bmin[1] = input_.boundsMin[1];
        cfg.bmin[2] = input_.boundsMin[2] + static_cast<float>(job.z) * tileWidth_ - borderWidth();
        cfg.bmax[0] = cfg.bmin[0] + tileWidth_ + 2 * borderWidth();
        cfg.bmax[1] = input_.boundsMax[1];
        cfg.bmax[2] = cfg.bmin[2] + tileWidth_ + 2 * borderWidth();

        const auto fail = [&](const char* step) {
            result.fault = std::string(step) +
                           (ctx.firstError.empty() ? std::string() : ": " + ctx.firstError);
            // `result` belongs to the enclosing function and is captured by reference, so without
            // the move this would be a copy.
            return std::move(result);
        };

        DetourPtr<rcHeightfield> solid(rcAllocHeightfield());
        if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                           cfg.cs, cfg.ch)) {
            return fail("out of memory for the voxel grid");
        }
        const int triangleCount = static_cast<int>(job.areas.size());
        if (!rcRasterizeTriangles(
                &ctx, input_.vertices.data(), static_cast<int>(input_.vertices.size() / 3),
                job.triangles.data(), job.areas.data(), triangleCount, *solid, cfg.walkableClimb)) {
            return fail("voxelising the triangles failed");
        }
        // The solids go in before the filters and the compact grid, which measure the gaps between
        // spans; a hollow filled later would already have counted as standing room.
        fillSolids(ctx, cfg, *solid);
        // This filter can make spans walkable, while the next two take walkability away, so they
        // have to run after it to judge what it added.
        rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
        rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
        rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

        DetourPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
        if (!chf ||
            !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
            return fail("building the compact voxel grid failed");
        }
        // The compact grid replaces the spans; freeing them now keeps memory down while several
        // tiles bake at once.
        solid.reset();
        if (cfg.walkableRadius > 0 && !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) {
            return fail("eroding by the agent radius failed");
        }
        // Regions are grown from the distance field, so it comes first. Passing the border size
        // keeps the border cells out of the tile's own regions; they have done their work in the
        // erosion.
        if (!rcBuildDistanceField(&ctx, *chf) ||
            !rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
            return fail("splitting into regions failed");
        }

        DetourPtr<rcContourSet> contours(rcAllocContourSet());
        if (!contours ||
            !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
            return fail("tracing the region outlines failed");
        }
        if (contours->nconts == 0) {
            return result; // nothing walkable in this tile
        }
        DetourPtr<rcPolyMesh> mesh(rcAllocPolyMesh());
        if (!mesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *mesh)) {
            return fail("building polygons failed");
        }
        DetourPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
        if (!detail || !rcBuildPolyMeshDetail(&ctx, *mesh, *chf, cfg.detailSampleDist,
                                              cfg.detailSampleMaxError, *detail)) {
            return fail("building the height detail failed");
        }
        if (mesh->npolys == 0) {
            return result;
        }
        // Polygons store vertex indices in 16 bits, with 0xffff meaning no vertex. Detour would
        // refuse such a tile as well, but the fault could not say what to change.
        if (mesh->nverts >= 0xffff) {
            result.fault = "too many vertices in one tile; use a smaller tileSize";
            return result;
        }

        // A polygon's flags are its area's bit, so an area mask is a query filter.
        std::vector<unsigned short> flags(static_cast<std::size_t>(mesh->npolys));
        for (int i = 0; i < mesh->npolys; ++i) {
            // Recast area 3 is navigation area 2 and gets the flag 1 << 2 = 4. An area outside the
            // range gets no flag, so a Detour query filter that goes by flags does not let agents
            // onto it.
            const int area = mesh->areas[i];
            flags[static_cast<std::size_t>(i)] = area >= 1 && area <= NavMeshInput::kAreaCount
                                                     ? static_cast<unsigned short>(1u << (area - 1))
                                                     : 0;
        }

        dtNavMeshCreateParams params;
        // Fields not set below, such as those for off-mesh connections, have to read as none.
        std::memset(&params, 0, sizeof params);
        params.verts = mesh->verts;
        params.vertCount = mesh->nverts;
        params.polys = mesh->polys;
        params.polyAreas = mesh->areas;
        params.polyFlags = flags.data();
        params.polyCount = mesh->npolys;
        params.nvp = mesh->nvp;
        params.detailMeshes = detail->meshes;
        params.detailVerts = detail->verts;
        params.detailVertsCount = detail->nverts;
        params.detailTris = detail->tris;
        params.detailTriCount = detail->ntris;
        params.walkableHeight = agentHeight_;
        params.walkableRadius = agentRadius_;
        params.walkableClimb = agentClimb_;
        params.tileX = job.x;
        // Detour calls the second tile axis y, but it runs along the world's z.
        params.tileY = job.z;
        params.tileLayer = 0;
        // The mesh's bounds, not those of cfg: Recast has already taken the border off them.
        rcVcopy(params.bmin, mesh->bmin);
        rcVcopy(params.bmax, mesh->bmax);
        params.cs = cfg.cs;
        params.ch = cfg.ch;
        params.buildBvTree = true;

        unsigned char* data = nullptr;
        int size = 0;
        if (!dtCreateNavMeshData(&params, &data, &size)) {
            result.fault = "Detour could not make tile data from the polygons";
            return result;
        }
        // From here on the pointer owns the buffer that Detour allocated.
        result.data.reset(data);
        result.size = size;
        result.polygons = mesh->npolys;
        return result;
    }

private:
    // Fills the inside of each solid piece in the tile's columns, so that the floor beneath a
    // box is covered rather than left as a hollow the agents cannot reach.
    void fillSolids(rcContext& ctx, const rcConfig& cfg, rcHeightfield& field) const {
        for (const NavMeshInput::Solid& s : solids_) {
            // A solid beside the grid has to be skipped here, because the clamping below would
            // otherwise move it into the outermost columns.
            if (s.boundsMax[0] < cfg.bmin[0] || s.boundsMin[0] > cfg.bmax[0] ||
                s.boundsMax[2] < cfg.bmin[2] || s.boundsMin[2] > cfg.bmax[2]) {
                continue;
            }
            // The column that holds a coordinate, kept inside the grid for solids that reach past
            // it: 1.1 m from the origin with cells of 0.25 is 4.4, so column 4.
            const auto cell = [&](float v, float origin, int cells) {
                return std::clamp(static_cast<int>(std::floor((v - origin) / cfg.cs)), 0,
                                  cells - 1);
            };
            const int x0 = cell(s.boundsMin[0], cfg.bmin[0], cfg.width);
            const int x1 = cell(s.boundsMax[0], cfg.bmin[0], cfg.width);
            const int z0 = cell(s.boundsMin[2], cfg.bmin[2], cfg.height);
            const int z1 = cell(s.boundsMax[2], cfg.bmin[2], cfg.height);
            for (int z = z0; z <= z1; ++z) {
                for (int x = x0; x <= x1; ++x) {
                    fillColumn(ctx, cfg, field, s, x, z);
                }
            }
        }
    }

    // The vertical line through the cell's centre crosses a convex solid in one stretch,
    // from the highest of its lower faces to the lowest of its upper faces.
    static void fillColumn(rcContext& ctx, const rcConfig& cfg, rcHeightfield& field,
                           const NavMeshInput::Solid& s, int x, int z) {
        const float cx = cfg.bmin[0] + (static_cast<float>(x) + 0.5f) * cfg.cs;
        const float cz = cfg.bmin[2] + (static_cast<float>(z) + 0.5f) * cfg.cs;
        // The stretch starts out unlimited and each sloped or level plane can narrow it.
        float low = -std::numeric_limits<float>::max();
        float high = std::numeric_limits<float>::max();
        // A plane is four numbers, its outward normal and an offset; a point is inside when the
        // normal times the point plus the offset is not above 0.
        for (std::size_t i = 0; i + 3 < s.planes.size(); i += 4) {
            const float* p = &s.planes[i];
            const float across = p[0] * cx + p[2] * cz + p[3];
            // A vertical plane gives no height and would mean dividing by almost 0, so it only
            // decides whether the column lies beside the solid.
            if (std::abs(p[1]) < 1e-6f) {
                if (across > 0) {
                    return; // beside a wall of the solid
                }
                continue;
            }
            // The height where the line meets the plane. A top face at height 3 is 0, 1, 0, -3:
            // `across` is -3 and y is 3, which limits the stretch from above because the normal
            // points up.
            const float y = -across / p[1];
            if (p[1] > 0) {
                high = std::min(high, y);
            } else {
                low = std::max(low, y);
            }
        }
        // The limits have crossed, so the line misses the solid.
        if (!(low < high)) {
            return;
        }
        // Rounds outwards, so that a thin solid still fills a voxel: with cells of 0.1, a stretch
        // from 0.52 to 0.58 above the grid's floor becomes 5 to 6. A span cannot store heights
        // above RC_SPAN_MAX_HEIGHT.
        const auto voxel = [&](float y, bool up) {
            const float v = (y - cfg.bmin[1]) / cfg.ch;
            return static_cast<unsigned short>(std::clamp(
                static_cast<int>(up ? std::ceil(v) : std::floor(v)), 0, RC_SPAN_MAX_HEIGHT));
        };
        // The fill itself is not walkable. Where its top is within walkableClimb of a surface
        // already in the column, Recast keeps the larger area number when it merges them, so a
        // walkable top face stays walkable.
        rcAddSpan(&ctx, field, x, z, voxel(low, false), voxel(high, true), RC_NULL_AREA,
                  cfg.walkableClimb);
    }

    const NavMeshInput& input_;
    const std::vector<NavMeshInput::Solid> solids_;
    rcConfig cfg_{};
    float agentHeight_ = 0;
    float agentRadius_ = 0;
    float agentClimb_ = 0;
    float tileWidth_ = 0;
};

} // namespace

// Workers write to the results, the counter and `progress`; `faults` is touched by the calling
// thread alone, so it needs no lock.
std::optional<NavMeshTiles> NavMeshBuilder::bake(const NavMeshInput& input,
                                                 const NavMeshBakeSettings& settings, int threads,
                                                 std::vector<std::string>& faults,
                                                 Progress* progress) {
    if (input.empty()) {
        return std::nullopt;
    }
    const TileBaker baker(input, settings);
    const float tileWidth = baker.tileWidth();
    // A part of a tile counts as a whole one: 50 m over tiles of 16 m is 3.125, so 4 tiles. A
    // level without extent along an axis still gets one.
    const int tilesX = std::max(
        1, static_cast<int>(std::ceil((input.boundsMax[0] - input.boundsMin[0]) / tileWidth)));
    const int tilesZ = std::max(
        1, static_cast<int>(std::ceil((input.boundsMax[2] - input.boundsMin[2]) / tileWidth)));
    const int tileBits = log2Of(nextPowerOfTwo(tilesX * tilesZ));
    // Leaves at least 8 bits, 256 polygons, for each tile. 100 x 100 tiles round up to 16384,
    // which takes 14 bits and fits; 129 x 128 need 15 and are refused. The check with the real
    // polygon counts follows after the bake.
    if (tileBits > kPolyRefBits - 8) {
        faults.push_back("the level is " + std::to_string(tilesX) + " x " + std::to_string(tilesZ) +
                         " tiles, more than the navigation mesh can address; use a larger "
                         "tileSize or cellSize");
        return std::nullopt;
    }

    // Each triangle goes to every tile its bounds overlap, border included.
    std::vector<TileJob> jobs(static_cast<std::size_t>(tilesX * tilesZ));
    for (int z = 0; z < tilesZ; ++z) {
        for (int x = 0; x < tilesX; ++x) {
            jobs[static_cast<std::size_t>(z * tilesX + x)].x = x;
            jobs[static_cast<std::size_t>(z * tilesX + x)].z = z;
        }
    }
    const std::vector<unsigned char> areas = recastAreas(input, settings.maxSlope);
    const float border = baker.borderWidth();
    const float* v = input.vertices.data();
    for (std::size_t t = 0; t < areas.size(); ++t) {
        // Bounds seen from above: element 0 is x, element 1 is z.
        float low[2] = {v[3 * input.triangles[3 * t]], v[3 * input.triangles[3 * t] + 2]};
        float high[2] = {low[0], low[1]};
        for (std::size_t k = 1; k < 3; ++k) {
            const float* p = v + 3 * input.triangles[3 * t + k];
            low[0] = std::min(low[0], p[0]);
            low[1] = std::min(low[1], p[2]);
            high[0] = std::max(high[0], p[0]);
            high[1] = std::max(high[1], p[2]);
        }
        // Clamped because a point on the level's far edge would otherwise fall one tile past the
        // last.
        const auto cell = [&](float value, float origin, int count) {
            return std::clamp(static_cast<int>(std::floor((value - origin) / tileWidth)), 0,
                              count - 1);
        };
        // Widened by the border, since a tile voxelises that far into its neighbours. With tiles
        // of 16 m and a border of 1.25 m, a triangle that ends at 15 m reaches 16.25 and goes to
        // tile 1 as well.
        const int x0 = cell(low[0] - border, input.boundsMin[0], tilesX);
        const int x1 = cell(high[0] + border, input.boundsMin[0], tilesX);
        const int z0 = cell(low[1] - border, input.boundsMin[2], tilesZ);
        const int z1 = cell(high[1] + border, input.boundsMin[2], tilesZ);
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                TileJob& job = jobs[static_cast<std::size_t>(z * tilesX + x)];
                job.triangles.insert(job.triangles.end(), input.triangles.begin() + 3 * t,
                                     input.triangles.begin() + 3 * t + 3);
                job.areas.push_back(areas[t]);
            }
        }
    }

    // Sized before the threads start, so that the slots stay put and workers write to different
    // elements without a lock.
    std::vector<TileResult> results(jobs.size());
    std::atomic<std::size_t> next{0};
    if (progress) {
        progress->tiles = jobs.size();
    }
    const auto work = [&] {
        // The atomic increment gives each index to one worker, and a worker that draws quick tiles
        // simply takes more of them.
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            if (!jobs[i].areas.empty()) {
                results[i] = baker.bake(jobs[i]);
            }
            // Tiles without triangles count too, so that the progress reaches 1.
            if (progress) {
                ++progress->tilesDone;
            }
        }
    };
    const int workers = std::clamp(threads, 1, static_cast<int>(jobs.size()));
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread is a worker itself. All threads are joined before the
    // locals they refer to go away.
    for (int i = 1; i < workers; ++i) {
        pool.emplace_back(work);
    }
    work();
    for (std::thread& t : pool) {
        t.join();
    }

    NavMeshTiles tiles;
    std::copy(input.boundsMin, input.boundsMin + 3, tiles.origin);
    tiles.tileWidth = tileWidth;
    tiles.tileHeight = tileWidth;
    // The size of the whole grid, including tiles that turn out empty.
    tiles.maxTiles = tilesX * tilesZ;
    int mostPolygons = 1;
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < results.size(); ++i) {
        const TileResult& r = results[i];
        // A failed tile leaves a hole in the mesh but does not stop the bake.
        if (!r.fault.empty()) {
            faults.push_back("tile " + std::to_string(jobs[i].x) + ", " +
                             std::to_string(jobs[i].z) + " was left out: " + r.fault);
        }
        mostPolygons = std::max(mostPolygons, r.polygons);
        // Rounded up to a multiple of 4, so 10 bytes take 12; the packing loop below advances by
        // the same amount.
        bytes += (static_cast<std::size_t>(r.size) + 3) & ~std::size_t{3};
    }
    tiles.maxPolys = nextPowerOfTwo(mostPolygons);
    // 300 polygons round up to 512, which takes 9 bits; together with 14 bits for the tiles that
    // is 23, one too many.
    if (tileBits + log2Of(tiles.maxPolys) > kPolyRefBits) {
        faults.push_back("a tile has " + std::to_string(mostPolygons) +
                         " polygons, more than the navigation mesh can address with " +
                         std::to_string(tiles.maxTiles) + " tiles; use a smaller tileSize");
        return std::nullopt;
    }
    tiles.storage.resize(bytes);
    std::size_t offset = 0;
    for (const TileResult& r : results) {
        if (!r.data) {
            continue;
        }
        std::memcpy(tiles.storage.data() + offset, r.data.get(), static_cast<std::size_t>(r.size));
        tiles.tiles.push_back({offset, static_cast<std::size_t>(r.size)});
        offset += (static_cast<std::size_t>(r.size) + 3) & ~std::size_t{3};
    }
    // When nothing was walkable this returns nothing without adding a fault.
    if (tiles.tiles.empty()) {
        return std::nullopt;
    }
    return tiles;
}

} // namespace engine
