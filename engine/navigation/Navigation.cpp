#include "engine/navigation/Navigation.h"

#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshCache.h"
#include "engine/navigation/NavMeshInput.h"
#include "engine/navigation/NavMeshSettings.h"
#include "engine/navigation/NavWorld.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

namespace engine {

namespace {

// New paths searched per frame. Agents asking beyond it wait a frame or two (their path is
// pending), so that a crowd sent off at once costs no more per frame than a few agents.
constexpr int kPathRequestsPerFrame = 16;
constexpr int kInitialCrowdCapacity = 64;

int defaultBakeThreads() {
    const unsigned cores = std::thread::hardware_concurrency();
    return std::clamp(static_cast<int>(cores), 1, 8);
}

std::string formatMilliseconds(double ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f ms", ms);
    return text;
}

bool finite(const vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The mesh in use is the scene's newest; its older bakes would only fill the cache.
void pruneCache(Log& log, const std::filesystem::path& inUse) {
    if (const int removed = NavMeshCache::pruneBeside(inUse); removed > 0) {
        log.info("Navigation mesh cache: " + std::to_string(removed) +
                 " older bake(s) of this scene removed");
    }
}

} // namespace

Navigation::Navigation(Engine& engine)
    : engine_(engine), world_(std::make_unique<NavWorld>()), bakeThreads_(defaultBakeThreads()) {}

Navigation::~Navigation() {
    for (NavAgent* agent : agents_) {
        agent->forgetNavigation();
    }
}

void Navigation::sceneLoaded() {
    bake();
}

void Navigation::sceneUnloading() {
    leaveCrowd();
    world_->clear();
    lastBake_ = {};
}

bool Navigation::hasMesh() const {
    return world_->hasMesh();
}

std::size_t Navigation::meshMemoryBytes() const {
    return world_->memoryBytes();
}

const NavMeshBakeSettings& Navigation::bakeSettings() const {
    return world_->settings();
}

int Navigation::agentCount() const {
    return static_cast<int>(std::count_if(agents_.begin(), agents_.end(),
                                          [](const NavAgent* a) { return a->isOnNavMesh(); }));
}

bool Navigation::bake() {
    const auto started = std::chrono::steady_clock::now();
    Log& log = engine_.log();
    leaveCrowd();
    world_->clear();
    lastBake_ = {};

    NavMeshBakeSettings asked;
    std::vector<std::string> faults;
    if (const auto* settings = engine_.scene().findComponent<NavMeshSettings>()) {
        asked = settings->bakeSettings();
        const NavMeshBakeSettings fixed = asked.sanitized(faults);
        for (const std::string& fault : faults) {
            log.warning("NavMeshSettings on " + settings->node().path() + ": " + fault);
        }
        asked = fixed;
    }
    const NavMeshBakeSettings settings = asked;

    faults.clear();
    const NavMeshInput input = NavMeshInput::fromScene(engine_.scene(), faults);
    for (const std::string& fault : faults) {
        log.warning("Navigation mesh: " + fault);
    }
    if (input.empty()) {
        log.info("Navigation mesh: the scene has no static geometry; agents stand still");
        return false;
    }

    const std::uint64_t key = input.key(settings);
    const std::filesystem::path& cacheDir = engine_.dirs().cache;
    const std::filesystem::path file =
        cacheDir.empty() ? std::filesystem::path()
                         : NavMeshCache::fileFor(cacheDir, engine_.scene().name(), key);
    bool fromCache = false;
    if (!file.empty()) {
        std::string fault;
        if (auto cached = NavMeshCache::read(file, key, fault)) {
            fromCache = world_->use(std::move(*cached), settings, fault);
        }
        if (fromCache) {
            pruneCache(log, file);
        }
        if (!fromCache && !fault.empty()) {
            log.warning("Navigation mesh cache " + shownPath(file) + " is refused: " + fault +
                        "; baking the mesh again");
        }
    }
    if (!fromCache) {
        faults.clear();
        auto tiles = NavMeshBuilder::bake(input, settings, bakeThreads_, faults);
        for (const std::string& fault : faults) {
            log.warning("Navigation mesh: " + fault);
        }
        if (!tiles) {
            log.warning("Navigation mesh: nothing in the scene is walkable for an agent of "
                        "this size; agents stand still");
            return false;
        }
        std::string fault;
        if (!file.empty()) {
            if (NavMeshCache::write(file, key, *tiles, fault)) {
                pruneCache(log, file);
            } else {
                log.warning("Navigation mesh cache is not written: " + fault);
            }
        }
        if (!world_->use(std::move(*tiles), settings, fault)) {
            log.error("Navigation mesh: the baked mesh is refused: " + fault);
            return false;
        }
    }

    // Agents that were enabled before this service was added join now.
    for (NavAgent* agent : engine_.scene().findComponents<NavAgent>()) {
        if (agent->isActiveAndEnabled() && !agent->nav_) {
            agent->navigation_ = this;
            agent->nav_ = this;
            agents_.push_back(agent);
        }
    }
    int capacity = kInitialCrowdCapacity;
    while (capacity < static_cast<int>(agents_.size())) {
        capacity *= 2;
    }
    rebuildCrowd(capacity);

    lastBake_.fromCache = fromCache;
    lastBake_.milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
            .count();
    lastBake_.tiles = world_->tileCount();
    lastBake_.polygons = world_->polygonCount();
    lastBake_.memoryBytes = world_->memoryBytes();
    lastBake_.cacheFile = file;
    log.info(std::string("Navigation mesh ") +
             (fromCache ? "loaded from " + shownPath(file) : std::string("baked")) + " in " +
             formatMilliseconds(lastBake_.milliseconds) + ": " + std::to_string(lastBake_.tiles) +
             " tiles, " + std::to_string(lastBake_.polygons) + " polygons, " +
             std::to_string((lastBake_.memoryBytes + 1023) / 1024) + " KiB");
    return true;
}

bool Navigation::samplePosition(const vec3& point, float maxDistance, int areaMask,
                                NavMeshHit& hit) const {
    hit = {};
    if (!finite(point) || !std::isfinite(maxDistance) || maxDistance < 0) {
        return false;
    }
    const auto found = world_->nearestWithin(point, maxDistance, areaMask);
    if (!found) {
        return false;
    }
    hit.position = found->position;
    hit.distance = found->distance;
    hit.area = world_->areaOf(found->ref);
    hit.hit = true;
    return true;
}

void Navigation::attach(NavAgent& agent) {
    if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) {
        agents_.push_back(&agent);
    }
    if (world_->crowd()) {
        agent.join();
    }
}

void Navigation::detach(NavAgent& agent) {
    agent.leave();
    cancelPathRequest(agent);
    std::erase(agents_, &agent);
}

void Navigation::queuePathRequest(NavAgent& agent) {
    if (!agent.queued_) {
        agent.queued_ = true;
        pathRequests_.push_back(&agent);
    }
}

void Navigation::cancelPathRequest(NavAgent& agent) {
    if (agent.queued_) {
        agent.queued_ = false;
        std::erase(pathRequests_, &agent);
    }
}

void Navigation::leaveCrowd() {
    for (NavAgent* agent : pathRequests_) {
        agent->queued_ = false;
    }
    pathRequests_.clear();
    for (NavAgent* agent : agents_) {
        agent->leave();
    }
}

void Navigation::growCrowd() {
    rebuildCrowd(std::max(kInitialCrowdCapacity, world_->crowdCapacity() * 2));
}

void Navigation::rebuildCrowd(int capacity) {
    std::vector<NavAgent*> placed;
    for (NavAgent* agent : agents_) {
        if (agent->isOnNavMesh() || !world_->crowd()) {
            placed.push_back(agent);
        }
    }
    leaveCrowd();
    // The crowd files agents in a grid of cells three times this size; cells as wide as the
    // range agents look for neighbours in keep that look-up to a few cells.
    const float gridRadius = std::max(world_->settings().agentRadius, 1.0f);
    if (!world_->createCrowd(capacity, gridRadius)) {
        engine_.log().error("Navigation: no memory for a crowd of " + std::to_string(capacity) +
                            " agents");
        return;
    }
    for (NavAgent* agent : placed) {
        agent->join();
    }
}

void Navigation::advance(float deltaTime) {
    dtCrowd* crowd = world_->crowd();
    if (!crowd) {
        return;
    }
    for (int served = 0; served < kPathRequestsPerFrame && !pathRequests_.empty(); ++served) {
        NavAgent* agent = pathRequests_.front();
        pathRequests_.pop_front();
        agent->queued_ = false;
        agent->startPathRequest();
    }
    for (NavAgent* agent : agents_) {
        agent->beforeCrowdStep();
    }
    crowd = world_->crowd();
    if (!crowd) {
        return;
    }
    crowd->update(deltaTime, nullptr);
    for (NavAgent* agent : agents_) {
        agent->afterCrowdStep(deltaTime);
    }
}

} // namespace engine
