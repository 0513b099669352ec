#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// A baked navigation mesh as bytes: the tiled mesh's layout and each tile's Detour data, laid
// out in one buffer at 4-byte aligned offsets. This is what the disk cache holds, and the
// navigation mesh reads the tiles in place, so a cached mesh is used without copying it.
// Internal to navigation.
struct NavMeshTiles {
    struct Tile {
        std::size_t offset = 0;
        std::size_t size = 0;
    };

    float origin[3] = {0, 0, 0};
    float tileWidth = 0;
    float tileHeight = 0;
    int maxTiles = 0;
    int maxPolys = 0; // per tile
    std::vector<Tile> tiles;
    std::vector<unsigned char> storage;

    unsigned char* tileData(const Tile& tile) { return storage.data() + tile.offset; }
    const unsigned char* tileData(const Tile& tile) const { return storage.data() + tile.offset; }
};

} // namespace engine
