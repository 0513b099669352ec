/*
 * Pairs each Recast or Detour pointer type with the library call that frees it, chosen by overload
 * at compile time, so a handle going out of scope cannot call the wrong one.
 */
#pragma once

// Owning handles for the Recast and Detour objects; included only by navigation's .cpp files.

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <memory>

namespace engine {

struct DetourDeleter {
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
    void operator()(dtCrowd* p) const { dtFreeCrowd(p); }
    // Only for bytes from Detour's allocator, such as the tile data dtCreateNavMeshData returns.
    // Once a mesh has taken that data with DT_TILE_FREE_DATA, the handle must release() it, or it
    // is freed twice.
    void operator()(unsigned char* p) const { dtFree(p); }
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// A T with no matching overload above fails to compile; a null handle calls no deleter.
template <class T> using DetourPtr = std::unique_ptr<T, DetourDeleter>;

} // namespace engine
