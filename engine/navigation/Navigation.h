#pragma once

#include "engine/core/EngineService.h"
#include "engine/core/Math.h"
#include "engine/navigation/NavMeshBakeSettings.h"
#include "engine/navigation/NavMeshHit.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;
class NavAgent;
class NavWorld;

// The navigation mesh of the loaded scene and the crowd of agents that walk on it.
//
// When a scene loads, the mesh is baked from every enabled StaticGeometry component on an
// active node, with the NavMeshSettings component of the scene (or the defaults). The bake is
// cached on disk under the user's cache directory, keyed by the geometry, its areas and the
// settings, so a level loads its mesh at once the second time; a cached file that is damaged
// is refused with a warning and baked again. Each frame (advance) the crowd steps and every
// NavAgent's node follows its agent. New paths are searched for a few agents a frame; when
// many ask at once, the others' paths stay pending for a frame or two.
class Navigation final : public EngineService {
public:
    static constexpr const char* kServiceName = "navigation";

    // What the last bake did.
    struct BakeReport {
        bool fromCache = false;
        double milliseconds = 0;
        int tiles = 0;
        int polygons = 0;
        std::size_t memoryBytes = 0;
        std::filesystem::path cacheFile; // empty when caching is off
    };

    explicit Navigation(Engine& engine);
    ~Navigation() override;
    Navigation(const Navigation&) = delete;
    Navigation& operator=(const Navigation&) = delete;

    void sceneLoaded() override;
    void sceneUnloading() override;
    // A scene loading in the background has its mesh read from the cache or baked on a worker
    // thread meanwhile; the load takes it when the scene swaps in, if its geometry is still
    // what was gathered, and bakes again otherwise.
    void prepareStaged(const std::string& sceneName,
                       const std::vector<Node*>& stagedRoots) override;
    float preparedShare() const override;
    void waitForPrepared() override;
    void advance(float deltaTime) override;

    // Bakes the mesh of the scene as it is now (or loads it from the cache) and puts the
    // enabled agents on it. False when there is nothing to walk on; the agents then stand still.
    bool bake();
    bool hasMesh() const;
    const BakeReport& lastBake() const { return lastBake_; }
    bool lastBakeFromCache() const { return lastBake_.fromCache; }
    std::size_t meshMemoryBytes() const;
    // The settings the current mesh was baked with.
    const NavMeshBakeSettings& bakeSettings() const;
    // Threads a bake may use; by default the machine's, at most 8.
    void setBakeThreads(int threads) { bakeThreads_ = threads; }

    // The mesh point nearest to `point` within `maxDistance`, on the areas of `areaMask`.
    // False, with `hit.hit` false, when there is none that near or the point is not finite.
    bool samplePosition(const vec3& point, float maxDistance, int areaMask, NavMeshHit& hit) const;

    // Agents walking on the mesh (enabled, and placed on it).
    int agentCount() const;

private:
    friend class NavAgent;
    struct Preparing;
    void attach(NavAgent& agent);
    void detach(NavAgent& agent);
    void queuePathRequest(NavAgent& agent);
    void cancelPathRequest(NavAgent& agent);
    // Every agent leaves the crowd (keeping its destination) and no path request waits.
    void leaveCrowd();
    // A crowd twice the size, with every agent that was in it placed again.
    void growCrowd();
    void rebuildCrowd(int capacity);
    NavWorld& world() const { return *world_; }

    Engine& engine_;
    std::unique_ptr<NavWorld> world_;
    BakeReport lastBake_;
    int bakeThreads_;
    std::vector<NavAgent*> agents_;
    std::deque<NavAgent*> pathRequests_;
    std::unique_ptr<Preparing> preparing_;
};

} // namespace engine
