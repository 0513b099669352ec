/*
 * Checks that a baked navigation mesh is stored on disk, taken back when level and settings are
 * the same, and thrown away otherwise. The tests build a level in a fresh engine over one scratch
 * cache folder, bake, and then build another, so that nothing but the file can carry the mesh from
 * one engine to the next. What is judged is the state after bake(): lastBakeFromCache(), the cache
 * file's path, the polygon count, the log and the folder's content. The damage test edits a stored
 * file byte by byte and so depends on the layout of the format.
 */
#include "tests/engine/navigation/NavFixture.h"

#include "engine/navigation/NavHash.h"
#include "engine/navigation/NavMeshCache.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

namespace navtest {
namespace {

using Bytes = std::vector<unsigned char>;

Bytes readFile(const std::filesystem::path& file) {
    // Binary mode and the stream-buffer iterator keep each byte as it is, whitespace and line ends
    // included. A file that can't be opened gives an empty vector, not an error.
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const std::filesystem::path& file, const Bytes& bytes) {
    // Truncating matters for the damages that shorten the file: without it the old tail could stay
    // behind the new bytes.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// Puts the checksum at the end back in order after a deliberate change, so that the change
// is what the reader meets.
void reseal(Bytes& bytes) {
    // The last 8 bytes are the sum of all the bytes before them. The buffer must hold at least 8
    // bytes, because the subtraction is unsigned and would wrap.
    const std::uint64_t sum = NavHash::of(bytes.data(), bytes.size() - 8);
    std::memcpy(bytes.data() + bytes.size() - 8, &sum, 8);
}

// The same small level in a fresh engine each time, over one cache folder.
struct CachedLevel : NavLevel {
    // The defaults describe the reference level, and two levels built with equal arguments have to
    // lead to the same cache file. The crate is 2 high with its centre at y = 1, so it stands on y
    // = 0.
    explicit CachedLevel(const std::filesystem::path& cache, vec3 crateAt = vec3(5, 1, 5),
                         int crateArea = 0)
        : NavLevel(cache) {
        floor();
        box("Crate", crateAt, vec3(2, 2, 2), crateArea);
        // Area 2 gives the mesh a second kind of ground, so that comparing areas between a baked
        // and a loaded mesh can tell something.
        box("Pad", vec3(-8, 0.1f, -8), vec3(4, 0.2f, 4), 2);
    }
};

std::vector<std::filesystem::path> filesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        files.push_back(entry.path());
    }
    return files;
}

TEST(NavMeshCache, TheSecondLoadOfALevelComesFromTheCache) {
    ScratchDir cache;
    CachedLevel first(cache.path());
    ASSERT_TRUE(first.nav.bake());
    EXPECT_FALSE(first.nav.lastBakeFromCache());
    const std::filesystem::path file = first.nav.lastBake().cacheFile;
    EXPECT_EQ(file.parent_path(), cache.path() / "navmesh");
    // Written whole, under its name, with no temporary file left beside it.
    EXPECT_EQ(filesIn(cache.path() / "navmesh"), std::vector<std::filesystem::path>{file});

    CachedLevel second(cache.path());
    ASSERT_TRUE(second.nav.bake());
    EXPECT_TRUE(second.nav.lastBakeFromCache());
    EXPECT_TRUE(second.logContains("Navigation mesh loaded from " + file.string()));
    EXPECT_EQ(second.nav.lastBake().polygons, first.nav.lastBake().polygons);
    EXPECT_EQ(second.nav.meshMemoryBytes() > 0, true);
    // The points are spread over open floor, a spot 1 beyond the crate's face (its x runs from 4
    // to 6), the pad and a far corner. Equality is exact: loading must not shift a vertex.
    for (const vec3 p : {vec3(0, 1, 0), vec3(7, 1, 5), vec3(-8, 1, -8), vec3(19, 0, 19)}) {
        NavMeshHit a, b;
        ASSERT_TRUE(first.nav.samplePosition(p, 3, kAllNavAreas, a));
        ASSERT_TRUE(second.nav.samplePosition(p, 3, kAllNavAreas, b));
        EXPECT_EQ(a.position, b.position);
        EXPECT_EQ(a.area, b.area);
    }

    // Agents walk on the cached mesh as on the baked one.
    NavAgent& agent = second.agent("Walker", vec3(-15, 0, 15));
    second.step();
    ASSERT_TRUE(agent.setDestination(vec3(15, 0, -15)));
    EXPECT_TRUE(second.stepUntil([&] { return agent.remainingDistance() < 0.2f; }));
}

TEST(NavMeshCache, AChangedLevelOrChangedSettingsBakeAgain) {
    ScratchDir cache;
    std::filesystem::path original;
    {
        CachedLevel level(cache.path());
        ASSERT_TRUE(level.nav.bake());
        original = level.nav.lastBake().cacheFile;
    }
    // Factories rather than finished levels, so that each engine starts only when its turn in the
    // loop comes and finds the folder as the bake before it left it.
    const std::vector<std::pair<const char*, std::function<std::unique_ptr<CachedLevel>()>>>
        changes = {
            {"a crate moved",
             [&] { return std::make_unique<CachedLevel>(cache.path(), vec3(6, 1, 5)); }},
            {"a crate's area changed",
             [&] { return std::make_unique<CachedLevel>(cache.path(), vec3(5, 1, 5), 4); }},
            {"the agent radius changed",
             [&] {
                 auto level = std::make_unique<CachedLevel>(cache.path());
                 // The geometry is that of the first level and only the settings differ. The
                 // component has to be in the scene before the loop calls bake().
                 level->scene().createNode("Settings").addComponent<NavMeshSettings>().agentRadius =
                     0.6f;
                 return level;
             }},
        };
    for (const auto& [label, make] : changes) {
        SCOPED_TRACE(label);
        auto level = make();
        ASSERT_TRUE(level->nav.bake());
        EXPECT_FALSE(level->nav.lastBakeFromCache());
        // A different file name shows that the change went into the key, not just that the old
        // file was refused.
        EXPECT_NE(level->nav.lastBake().cacheFile, original);
        EXPECT_TRUE(std::filesystem::exists(level->nav.lastBake().cacheFile));
    }
    // Only the newest bake of the level is kept: the level as it was bakes again.
    EXPECT_FALSE(std::filesystem::exists(original));
    EXPECT_EQ(filesIn(cache.path() / "navmesh").size(), 1u);
    // Built with the same arguments as the first level, it would hit the cache if that level's
    // file were still there.
    CachedLevel again(cache.path());
    ASSERT_TRUE(again.nav.bake());
    EXPECT_FALSE(again.nav.lastBakeFromCache());
}

TEST(NavMeshCache, EachSceneKeepsOnlyItsNewestBake) {
    ScratchDir cache;
    // The engine ends with each call, and the path is returned by value, so it outlives the level.
    // EXPECT stands here because ASSERT can only be used in a function that returns void.
    const auto bakeOf = [&](const std::string& scene, vec3 crateAt) {
        CachedLevel level(cache.path(), crateAt);
        level.scene().setIdentity(scene, 0);
        EXPECT_TRUE(level.nav.bake());
        return level.nav.lastBake().cacheFile;
    };
    const std::filesystem::path gate = bakeOf("gate", vec3(5, 1, 5));
    // Names that share a beginning, and a file that is not a bake of ours, are left alone.
    const std::filesystem::path gateHall = bakeOf("gate-hall", vec3(5, 1, 5));
    const std::filesystem::path stranger = cache.path() / "navmesh" / "gate-notes.bin";
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before the next bake looks through the folder.
    std::ofstream(stranger) << "mine";
    // A bake named as earlier builds named them, by its key alone, goes at the next bake.
    const std::filesystem::path keyOnly = cache.path() / "navmesh" / "00000000deadbeef.bin";
    std::ofstream(keyOnly) << "old";

    const std::filesystem::path moved = bakeOf("gate", vec3(6, 1, 5));
    EXPECT_NE(moved, gate);
    EXPECT_FALSE(std::filesystem::exists(gate));
    EXPECT_TRUE(std::filesystem::exists(moved));
    EXPECT_TRUE(std::filesystem::exists(gateHall));
    EXPECT_TRUE(std::filesystem::exists(stranger));
    EXPECT_FALSE(std::filesystem::exists(keyOnly));

    // Each scene's newest is still taken from the cache: moved, hallAgain and the stranger.
    const std::filesystem::path hallAgain = bakeOf("gate-hall", vec3(6, 1, 5));
    ASSERT_NE(hallAgain, gateHall);
    EXPECT_FALSE(std::filesystem::exists(gateHall));
    {
        // Scene name and crate position are both those of the bake that gave `moved`. The later
        // bake of gate-hall with the crate at the same place must not have replaced it.
        CachedLevel level(cache.path(), vec3(6, 1, 5));
        level.scene().setIdentity("gate", 0);
        ASSERT_TRUE(level.nav.bake());
        EXPECT_TRUE(level.nav.lastBakeFromCache());
    }
    EXPECT_EQ(filesIn(cache.path() / "navmesh").size(), 3u);
}

// One way to spoil a cache file. The edit works on the bytes in memory; the test writes them back.
struct Damage {
    const char* label;
    std::function<void(Bytes&)> apply;
    const char* reason; // part of the warning
};

TEST(NavMeshCache, ADamagedFileIsRefusedWithAWarningAndRebuilt) {
    // Copies the number out with memcpy, since the bytes at offset 56 need not be aligned for a
    // 32-bit read.
    const auto firstTileOffset = [](const Bytes& bytes) {
        std::uint32_t offset = 0;
        std::memcpy(&offset, bytes.data() + 56, 4); // the first entry of the tile table
        return offset;
    };
    // The cases also pin the order of the reader's checks. Magic and version are changed without
    // resealing and still must be named as the reason, so they are judged before the checksum.
    // Half a file keeps its header, so it fails by the checksum instead of as truncated. Damage
    // meant to get beyond the checksum has to call reseal() last.
    const Damage damages[] = {
        {"empty", [](Bytes& b) { b.clear(); }, "truncated"},
        {"truncated", [](Bytes& b) { b.resize(b.size() / 2); }, "checksum"},
        {"cut inside the header", [](Bytes& b) { b.resize(20); }, "truncated"},
        {"wrong magic", [](Bytes& b) { b[0] = 'X'; }, "wrong magic"},
        {"another format version",
         [](Bytes& b) {
             const std::uint32_t version = NavMeshCache::kVersion + 1;
             std::memcpy(b.data() + 8, &version, 4);
         },
         "format version"},
        {"a flipped byte", [](Bytes& b) { b[b.size() / 2] ^= 0x40; }, "checksum"},
        {"a tile table pointing outside",
         [](Bytes& b) {
             // The size follows the offset in the first table entry, at byte 60. So large a value
             // reaches past the end of the file wherever the tile starts.
             const std::uint32_t size = 0x7fffffff;
             std::memcpy(b.data() + 60, &size, 4);
             reseal(b);
         },
         "outside the file"},
        {"a tile Detour does not take",
         [&](Bytes& b) {
             std::memset(b.data() + firstTileOffset(b), 0x5a, 4); // the tile's own magic
             reseal(b);
         },
         "Detour refuses tile 0"},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.label);
        ScratchDir cache;
        std::filesystem::path file;
        int polygons = 0;
        {
            CachedLevel level(cache.path());
            ASSERT_TRUE(level.nav.bake());
            file = level.nav.lastBake().cacheFile;
            polygons = level.nav.lastBake().polygons;
        }
        // The level that wrote the file is gone by now, so the edit can't meet an engine still
        // using it.
        Bytes bytes = readFile(file);
        damage.apply(bytes);
        writeFile(file, bytes);

        CachedLevel damaged(cache.path());
        ASSERT_TRUE(damaged.nav.bake());
        EXPECT_FALSE(damaged.nav.lastBakeFromCache());
        // The rebuilt mesh must match the count taken before the damage, so a refused file leaves
        // no trace in the result.
        EXPECT_EQ(damaged.nav.lastBake().polygons, polygons);
        EXPECT_TRUE(
            damaged.logContains("Navigation mesh cache " + file.string() + " is refused: "));
        EXPECT_TRUE(damaged.logContains(damage.reason));
        // The checks above look at the text alone; this loop makes sure that the refusal itself
        // was logged as a warning.
        bool warned = false;
        for (const LogLine& line : damaged.log().captured()) {
            warned = warned || (line.level == LogLevel::Warning &&
                                line.text.find("is refused") != std::string::npos);
        }
        EXPECT_TRUE(warned);

        // Rewritten: the next load takes it.
        CachedLevel rebuilt(cache.path());
        ASSERT_TRUE(rebuilt.nav.bake());
        EXPECT_TRUE(rebuilt.nav.lastBakeFromCache());
    }
}

TEST(NavMeshCache, WithoutACacheFolderNothingIsCached) {
    // The second bake runs in the same engine on an unchanged level, which shows that the mesh
    // isn't taken from memory and reported as cached either.
    CachedLevel level({});
    ASSERT_TRUE(level.nav.bake());
    EXPECT_TRUE(level.nav.lastBake().cacheFile.empty());
    ASSERT_TRUE(level.nav.bake());
    EXPECT_FALSE(level.nav.lastBakeFromCache());
}

} // namespace
} // namespace navtest
