/*
 * Turns a scene's geometry into a walkable mesh and drives the agents on it. bake() gathers the
 * input, obtains tiles from the worker, the cached file or a fresh bake, hands them to the
 * NavWorld, then builds a crowd for the agents to join. prepareStaged() can do the slow part
 * earlier on a worker thread; scene name and key decide in bake() whether that result fits.
 * advance() serves queued path requests and steps the crowd. agents_ and pathRequests_ hold
 * pointers they do not own, so an agent must be detached before it is destroyed.
 */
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
    // hardware_concurrency() may return 0 when the count is unknown; the lower bound turns that
    // into 1. 6 cores give 6 threads, 32 give 8.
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

namespace {

// What reading the cache or baking came to, worked out without the scene, and what to log
// about it, in order, once back on the main thread.
struct Prepared {
    // Empty when the bake found nothing walkable; fromCache tells which of the two ways filled it.
    std::optional<NavMeshTiles> tiles;
    bool fromCache = false;
    std::vector<std::pair<bool, std::string>> lines; // warning or not, and the line
};

// Without a component the defaults apply. A null log drops the faults: prepareStaged() passes
// none, and bake() reports them when it reads the settings again.
NavMeshBakeSettings settingsOf(const NavMeshSettings* settings, Log* log) {
    if (!settings) {
        return {};
    }
    std::vector<std::string> faults;
    const NavMeshBakeSettings fixed = settings->bakeSettings().sanitized(faults);
    if (log) {
        for (const std::string& fault : faults) {
            log->warning("NavMeshSettings on " + settings->node().path() + ": " + fault);
        }
    }
    return fixed;
}

// Reads the mesh from the cache (when asked and there is one) or bakes it, and writes the
// cache; touches nothing but the files, so that it may run on a worker thread.
Prepared readOrBake(const NavMeshInput& input, const NavMeshBakeSettings& settings,
                    std::uint64_t key, const std::filesystem::path& file, bool readCache,
                    int threads, NavMeshBuilder::Progress* progress) {
    Prepared p;
    if (readCache && !file.empty()) {
        std::string fault;
        if (auto cached = NavMeshCache::read(file, key, fault)) {
            p.tiles = std::move(cached);
            p.fromCache = true;
            return p;
        }
        // No tiles and no fault text means there is nothing to warn about, so the bake follows
        // silently.
        if (!fault.empty()) {
            p.lines.emplace_back(true, "Navigation mesh cache " + shownPath(file) +
                                           " is refused: " + fault + "; baking the mesh again");
        }
    }
    std::vector<std::string> faults;
    p.tiles = NavMeshBuilder::bake(input, settings, threads, faults, progress);
    for (const std::string& fault : faults) {
        p.lines.emplace_back(true, "Navigation mesh: " + fault);
    }
    if (!p.tiles) {
        p.lines.emplace_back(true, "Navigation mesh: nothing in the scene is walkable for an "
                                   "agent of this size; agents stand still");
        return p;
    }
    if (!file.empty()) {
        std::string fault;
        // A failed write costs only the cache: the tiles are still returned and used. Older files
        // are pruned only once the new one is written.
        if (NavMeshCache::write(file, key, *p.tiles, fault)) {
            if (const int removed = NavMeshCache::pruneBeside(file); removed > 0) {
                p.lines.emplace_back(false, "Navigation mesh cache: " + std::to_string(removed) +
                                                " older bake(s) of this scene removed");
            }
        } else {
            p.lines.emplace_back(true, "Navigation mesh cache is not written: " + fault);
        }
    }
    return p;
}

} // namespace

// A mesh on its way for a staged scene: what it was gathered from, and the worker.
struct Navigation::Preparing {
    std::string scene;
    std::uint64_t key = 0;
    std::shared_ptr<NavMeshBuilder::Progress> progress;
    // Comes from std::async, so destroying it blocks until the worker has finished.
    std::future<Prepared> result;
};

void Navigation::prepareStaged(const std::string& sceneName,
                               const std::vector<Node*>& stagedRoots) {
    // Waits for an earlier worker that is still running, then drops its result.
    preparing_.reset();
    // The nodes kept across loads stay in the scene, and come first in it.
    std::vector<const Node*> roots;
    for (const auto& root : engine_.scene().roots()) {
        if (root->keptAcrossLoads() && !root->destroyPending()) {
            roots.push_back(root.get());
        }
    }
    roots.insert(roots.end(), stagedRoots.begin(), stagedRoots.end());
    const NavMeshSettings* found = nullptr;
    // Depth-first search in scene order for the first settings component. Pushing in reverse makes
    // the first root and first child pop first: roots A and B, with C under A, are visited A, C,
    // B. An inactive node hides its whole subtree.
    for (std::vector<const Node*> stack(roots.rbegin(), roots.rend()); !stack.empty() && !found;) {
        const Node* node = stack.back();
        stack.pop_back();
        if (node->activeSelf()) {
            found = node->getComponent<NavMeshSettings>();
            for (auto child = node->children().rbegin(); child != node->children().rend();
                 ++child) {
                stack.push_back(child->get());
            }
        }
    }
    const NavMeshBakeSettings settings = settingsOf(found, nullptr);
    std::vector<std::string> faults; // said when the scene swaps in and is gathered again
    NavMeshInput input = NavMeshInput::fromNodes(roots, faults);
    if (input.empty()) {
        // With preparing_ left empty, preparedShare() reports 1 and bake() does its own work.
        return;
    }
    auto preparing = std::make_unique<Preparing>();
    preparing->scene = sceneName;
    preparing->key = input.key(settings);
    preparing->progress = std::make_shared<NavMeshBuilder::Progress>();
    const std::filesystem::path& cacheDir = engine_.dirs().cache;
    std::filesystem::path file = cacheDir.empty()
                                     ? std::filesystem::path()
                                     : NavMeshCache::fileFor(cacheDir, sceneName, preparing->key);
    // The worker owns its input, settings and file path, and shares only the progress, so the
    // scene may change meanwhile. The explicit async policy matters: a deferred task would never
    // be reported ready by wait_for(), and preparedShare() would stay below 1.
    preparing->result =
        std::async(std::launch::async, [input = std::move(input), settings, key = preparing->key,
                                        file = std::move(file), threads = bakeThreads_,
                                        progress = preparing->progress] {
            return readOrBake(input, settings, key, file, true, threads, progress.get());
        });
    preparing_ = std::move(preparing);
}

float Navigation::preparedShare() const {
    // A wait of zero seconds only polls. Having nothing to prepare counts as done.
    if (!preparing_ || !preparing_->result.valid() ||
        preparing_->result.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        return 1;
    }
    // Capped below 1 so that 1 means bake() can take the result without blocking, even if the
    // progress fills up before the worker returns.
    return std::min(0.99f, preparing_->progress->share());
}

void Navigation::waitForPrepared() {
    // Only waits; the result stays in the future for bake() to take.
    if (preparing_ && preparing_->result.valid()) {
        preparing_->result.wait();
    }
}

Navigation::Navigation(Engine& engine)
    : engine_(engine), world_(std::make_unique<NavWorld>()), bakeThreads_(defaultBakeThreads()) {}

Navigation::~Navigation() {
    // Agents keep plain pointers back to this service, which would dangle after it is gone.
    for (NavAgent* agent : agents_) {
        agent->forgetNavigation();
    }
}

void Navigation::sceneLoaded() {
    bake();
}

void Navigation::sceneUnloading() {
    // Agents leave before the world they are placed in is cleared.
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

    const NavMeshBakeSettings settings =
        settingsOf(engine_.scene().findComponent<NavMeshSettings>(), &log);
    std::vector<std::string> faults;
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
    // What was prepared while the scene loaded serves if the scene is still what it was then.
    Prepared result;
    // The key covers geometry and settings, so a change to either since staging rejects the
    // prepared result. get() blocks if the worker is still busy and can be called once only, hence
    // the reset after it.
    if (preparing_ && preparing_->scene == engine_.scene().name() && preparing_->key == key &&
        preparing_->result.valid()) {
        result = preparing_->result.get();
        preparing_.reset();
    } else {
        result = readOrBake(input, settings, key, file, true, bakeThreads_, nullptr);
    }
    const auto say = [&log](const Prepared& p) {
        for (const auto& [warning, line] : p.lines) {
            if (warning) {
                log.warning(line);
            } else {
                log.info(line);
            }
        }
    };
    say(result);
    bool fromCache = false;
    if (result.tiles && result.fromCache) {
        std::string fault;
        fromCache = world_->use(std::move(*result.tiles), settings, fault);
        if (fromCache) {
            // readOrBake() prunes after writing but not after reading, so a cache hit prunes here,
            // once the mesh is accepted.
            pruneCache(log, file);
        } else {
            log.warning("Navigation mesh cache " + shownPath(file) + " is refused: " + fault +
                        "; baking the mesh again");
            // Reading is turned off, since the same file would bring back the tiles just refused.
            // fromCache is still false, so the new tiles go through the block below.
            result = readOrBake(input, settings, key, file, false, bakeThreads_, nullptr);
            say(result);
        }
    }
    if (!fromCache) {
        if (!result.tiles) {
            return false;
        }
        std::string fault;
        if (!world_->use(std::move(*result.tiles), settings, fault)) {
            log.error("Navigation mesh: the baked mesh is refused: " + fault);
            return false;
        }
    }

    // Agents that were enabled before this service was added join now.
    for (NavAgent* agent : engine_.scene().findComponents<NavAgent>()) {
        // These are listed directly, without attach(), because rebuildCrowd() below does the
        // joining.
        if (agent->isActiveAndEnabled() && !agent->nav_) {
            agent->navigation_ = this;
            agent->nav_ = this;
            agents_.push_back(agent);
        }
    }
    // Doubles until every listed agent fits: 64 agents keep 64 slots, 100 get 128.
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
    // The size is rounded up to whole KiB: 1025 bytes show as 2.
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
    // isfinite() also catches a NaN distance, which the comparison with 0 would let through. A
    // distance of exactly 0 is allowed.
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
    // Attaching twice lists the agent once. Without a crowd it is only listed, and joins when
    // rebuildCrowd() next runs.
    if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) {
        agents_.push_back(&agent);
    }
    if (world_->crowd()) {
        agent.join();
    }
}

void Navigation::detach(NavAgent& agent) {
    // The agent must be out of the crowd, the queue and the list on return, as advance() would
    // otherwise call through a stale pointer.
    agent.leave();
    cancelPathRequest(agent);
    std::erase(agents_, &agent);
}

// queued_ mirrors membership in pathRequests_, so an agent waits there at most once and no search
// is needed to tell. Code that changes one must change the other.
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
    // The flags are cleared along with the queue; an agent left marked as queued would be turned
    // away by queuePathRequest() from then on.
    for (NavAgent* agent : pathRequests_) {
        agent->queued_ = false;
    }
    pathRequests_.clear();
    for (NavAgent* agent : agents_) {
        agent->leave();
    }
}

void Navigation::growCrowd() {
    // The lower bound covers a capacity of 0, which doubling would never raise.
    rebuildCrowd(std::max(kInitialCrowdCapacity, world_->crowdCapacity() * 2));
}

void Navigation::rebuildCrowd(int capacity) {
    // Noted before leaveCrowd() takes the agents off. When a crowd exists, only agents placed on
    // the mesh return to the new one; when there is none, as on a first build, all of them try to
    // join.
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
    // An agentRadius of 0.5 passes 1 and gives cells 3 wide; a radius of 2 gives cells 6 wide. On
    // failure the agents stay listed but outside any crowd.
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
    // The request is popped and unmarked before it starts, so the agent may queue again at the
    // back, and the count still bounds the loop. 40 waiting requests take three frames: 16, 16 and
    // 8.
    for (int served = 0; served < kPathRequestsPerFrame && !pathRequests_.empty(); ++served) {
        NavAgent* agent = pathRequests_.front();
        pathRequests_.pop_front();
        agent->queued_ = false;
        agent->startPathRequest();
    }
    // attach() and detach() change agents_, which would invalidate this loop and the one after the
    // step, so neither may be called from inside them.
    for (NavAgent* agent : agents_) {
        agent->beforeCrowdStep();
    }
    // Fetched again because growCrowd() replaces the crowd, and agents can reach it as friends
    // during the calls above; the earlier pointer could then dangle.
    crowd = world_->crowd();
    if (!crowd) {
        return;
    }
    crowd->update(deltaTime, nullptr);
    // Runs after the update so that agents see the positions of this step.
    for (NavAgent* agent : agents_) {
        agent->afterCrowdStep(deltaTime);
    }
}

} // namespace engine
