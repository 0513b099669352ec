/*
 * Queues requests for scenes, builds them off-stage and swaps them in at the end of a frame. A
 * valid request only appends an AsyncLoad to pending_; endOfFrame does the work: it stages
 * immediate loads whole, shares the frame's allowance among the rest through advanceLoads, then
 * activates from the front, so scenes swap in the order asked for. A load's stage_ runs from
 * Queued through Staging and Preparing to Waiting and Done; a fault sends it straight to Done and
 * leaves the active scene in place. loadNow goes round the queue and swaps at once.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>

namespace engine {
namespace {
// Progress while the scene is read and built, and where it stands once built; the rest up to
// 0.9 is the services' preparing (the navigation mesh).
constexpr float kBuiltProgress = 0.7f;
constexpr float kStagedProgress = 0.9f;
} // namespace

AsyncLoad::AsyncLoad(std::string sceneName) : sceneName_(std::move(sceneName)) {}
AsyncLoad::~AsyncLoad() = default;

SceneManager::SceneManager(Engine& engine, std::unique_ptr<SceneSource> source)
    : engine_(engine), source_(std::move(source)) {}

SceneManager::~SceneManager() = default;

void SceneManager::paceLoadsByTime(float shareOfFrame) {
    shareOfFrame_ = std::clamp(shareOfFrame, 0.01f, 10.0f);
    // Zero is what marks pacing by time; advanceLoads and stageSome test piecesPerFrame_ > 0 to
    // choose between the two.
    piecesPerFrame_ = 0;
}

void SceneManager::paceLoadsByPieces(int piecesPerFrame) {
    piecesPerFrame_ = std::max(1, piecesPerFrame);
}

std::shared_ptr<const AsyncLoad> SceneManager::backgroundLoad() const {
    for (const auto& load : pending_) {
        if (!load->immediate_ && !load->isDone()) {
            return load;
        }
    }
    return nullptr;
}

bool SceneManager::loadBuildList() {
    const std::filesystem::path file = engine_.contentRoot() / "build.json";
    std::ifstream in(file);
    if (!in) {
        engine_.log().error(file.string() + ": cannot be read");
        return false;
    }
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("scenes") || !j["scenes"].is_array()) {
        engine_.log().error(file.string() + ": expected {\"scenes\": [names...]}");
        return false;
    }
    // Gathered aside first, so that a bad entry leaves the earlier build list as it was.
    std::vector<std::string> names;
    for (const auto& name : j["scenes"]) {
        if (!name.is_string()) {
            engine_.log().error(file.string() + ": /scenes: every entry must be a scene name");
            return false;
        }
        names.push_back(name.get<std::string>());
    }
    buildList_ = std::move(names);
    return true;
}

std::string SceneManager::sceneNameAt(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuild()) {
        return {};
    }
    return buildList_[static_cast<std::size_t>(buildIndex)];
}

int SceneManager::buildIndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < buildList_.size(); ++i) {
        if (buildList_[i] == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

const std::string& SceneManager::activeSceneName() const {
    return engine_.scene().name();
}
int SceneManager::activeSceneBuildIndex() const {
    return engine_.scene().buildIndex();
}

void SceneManager::loadScene(int buildIndex) {
    loadSceneAsync(buildIndex)->immediate_ = true;
}
void SceneManager::loadScene(std::string_view name) {
    loadSceneAsync(name)->immediate_ = true;
}

std::shared_ptr<AsyncLoad> SceneManager::loadSceneAsync(int buildIndex) {
    const std::string name = sceneNameAt(buildIndex);
    if (name.empty()) {
        engine_.log().error("Cannot load the scene at build index " + std::to_string(buildIndex) +
                            ": content/build.json lists " + std::to_string(sceneCountInBuild()) +
                            " scenes");
        auto failed = std::make_shared<AsyncLoad>(std::to_string(buildIndex));
        failed->stage_ = AsyncLoad::Stage::Done;
        failed->failed_ = true;
        return failed;
    }
    return loadSceneAsync(name);
}

std::shared_ptr<AsyncLoad> SceneManager::loadSceneAsync(std::string_view name) {
    auto load = std::make_shared<AsyncLoad>(std::string(name));
    // Shared with the caller, so dropping the returned handle does not cancel the load.
    pending_.push_back(load);
    return load;
}

namespace {
// A scene is named, not given as a path: the name may not reach outside content/scenes/.
bool isSceneName(const std::string& name) {
    // Slashes are not among the characters allowed below and a leading dot is refused, so
    // "../boot" fails while "level.2" passes.
    if (name.empty() || name.size() > 128 || name.front() == '.') {
        return false;
    }
    return std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == ' ' ||
               c == '.';
    });
}
} // namespace

std::vector<ContentError> SceneManager::stage(const std::string& name, StagedScene& staged) {
    if (!isSceneName(name)) {
        return {ContentError{"scenes/", "", "\"" + name + "\" is not a scene name"}};
    }
    return source_->stage(std::filesystem::path("scenes") / (name + ".json"), staged);
}

void SceneManager::activate(const std::string& name, const StagedScene& staged) {
    // The templates of every scene still on its way outlive this swap too.
    std::vector<Node*> kept = staged.templates;
    for (const auto& load : pending_) {
        kept.insert(kept.end(), load->staged_.templates.begin(), load->staged_.templates.end());
        // A load still in Staging holds its templates inside staging_, as staged_ is filled only
        // when it finishes.
        if (load->staging_) {
            const std::vector<Node*> made = load->staging_->templatesSoFar();
            kept.insert(kept.end(), made.begin(), made.end());
        }
    }
    // Services hear sceneUnloading while the old nodes still exist. The new name, index and fixed
    // step are set before commitStaged wakes the new components, so their first hooks see the new
    // values.
    engine_.forEachService([](EngineService& s) { s.sceneUnloading(); });
    Scene& scene = engine_.scene();
    scene.unloadAllButKept(kept);
    scene.setIdentity(name, buildIndexOf(name));
    // fixedRate counts steps per second: 50 gives a step of 0.02 s, which is also the fallback for
    // zero or less.
    engine_.time().setFixedDeltaTime(staged.fixedRate > 0 ? 1.0f / staged.fixedRate : 0.02f);
    scene.commitStaged(staged.roots);
    engine_.forEachService([](EngineService& s) { s.sceneLoaded(); });
}

std::vector<ContentError> SceneManager::loadNow(std::string_view name) {
    StagedScene staged;
    std::vector<ContentError> errors = stage(std::string(name), staged);
    if (errors.empty()) {
        activate(std::string(name), staged);
    }
    return errors;
}

void SceneManager::fail(AsyncLoad& load, const std::vector<ContentError>& errors) {
    engine_.log().error("Scene " + load.sceneName_ + " cannot be loaded:");
    for (const ContentError& e : errors) {
        engine_.log().error(e.text());
    }
    load.staging_.reset();
    load.stage_ = AsyncLoad::Stage::Done;
    load.failed_ = true;
}

// Goes from Queued straight to Waiting, without the services' prepareStaged, so the swap can
// follow in the same endOfFrame if the load is at the front.
void SceneManager::stageWhole(AsyncLoad& load) {
    const std::vector<ContentError> errors = stage(load.sceneName_, load.staged_);
    if (!errors.empty()) {
        fail(load, errors);
        return;
    }
    load.stage_ = AsyncLoad::Stage::Waiting;
    load.progress_ = kStagedProgress;
}

SceneManager::Clock::duration SceneManager::budget() const {
    // With a share of 0.35, frames of 10 ms give 3.5 ms, while frames of 20 ms would give 7 and
    // are held to 4. Before any frame is measured frameSeconds_ is 0 and the lower bound applies.
    const double seconds = std::clamp(shareOfFrame_ * frameSeconds_, 0.0002, 0.004);
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

void SceneManager::prepare(AsyncLoad& load) {
    load.stage_ = AsyncLoad::Stage::Preparing;
    engine_.forEachService(
        [&](EngineService& s) { s.prepareStaged(load.sceneName_, load.staged_.roots); });
}

// Falls through the stages, so one call can take a load from Queued to Waiting. A load still
// waiting on the services returns false, which lets the loads behind it use what is left.
bool SceneManager::stageSome(AsyncLoad& load, bool atFront, Clock::time_point deadline,
                             int& pieces) {
    if (load.stage_ == AsyncLoad::Stage::Queued) {
        if (!isSceneName(load.sceneName_)) {
            fail(load,
                 {ContentError{"scenes/", "", "\"" + load.sceneName_ + "\" is not a scene name"}});
            return false;
        }
        load.staging_ =
            source_->beginStaging(std::filesystem::path("scenes") / (load.sceneName_ + ".json"));
        load.stage_ = AsyncLoad::Stage::Staging;
    }
    if (load.stage_ == AsyncLoad::Stage::Staging) {
        bool more = true;
        if (piecesPerFrame_ > 0) {
            load.staging_->waitForReading();
            while (more && pieces > 0) {
                // The deadline is already past, so each call counts as one piece. The count is
                // shared: of 500 pieces, a load that takes 120 leaves 380 for the next.
                more = load.staging_->advance(Clock::time_point::min());
                --pieces;
            }
        } else {
            more = load.staging_->advance(deadline);
        }
        load.progress_ = std::max(load.progress_, kBuiltProgress * load.staging_->progress());
        if (more) {
            return true;
        }
        std::vector<ContentError> errors = load.staging_->takeErrors();
        if (!errors.empty()) {
            fail(load, errors);
            return false;
        }
        load.staged_ = load.staging_->takeStaged();
        load.staging_.reset();
        load.progress_ = kBuiltProgress;
        // Only the scene that swaps in next is prepared; one behind it does that work when it
        // loads, as the services can hold what they prepare for one scene.
        if (!atFront) {
            load.stage_ = AsyncLoad::Stage::Waiting;
            load.progress_ = kStagedProgress;
            return false;
        }
        prepare(load);
    }
    if (load.stage_ == AsyncLoad::Stage::Preparing) {
        if (piecesPerFrame_ > 0) {
            engine_.forEachService([](EngineService& s) { s.waitForPrepared(); });
        }
        // The slowest service decides: at a share of 0.5 the progress shows 0.7 + 0.2 * 0.5 = 0.8.
        // With no services the share stays 1 and the load passes at once.
        float share = 1;
        engine_.forEachService(
            [&](EngineService& s) { share = std::min(share, s.preparedShare()); });
        if (share < 1) {
            load.progress_ = std::max(load.progress_,
                                      kBuiltProgress + (kStagedProgress - kBuiltProgress) * share);
            return false;
        }
        load.stage_ = AsyncLoad::Stage::Waiting;
        load.progress_ = kStagedProgress;
    }
    return false;
}

void SceneManager::advanceLoads(Clock::time_point start) {
    const Clock::time_point deadline = start + budget();
    int pieces = piecesPerFrame_;
    bool atFront = true;
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        AsyncLoad& load = *pending_[i];
        if (load.stage_ == AsyncLoad::Stage::Done) {
            continue;
        }
        const bool spent = piecesPerFrame_ > 0 ? pieces <= 0 : Clock::now() >= deadline;
        // A spent share holds back only reading and building; a load in Preparing is still polled,
        // so it can reach Waiting this frame.
        if (spent &&
            (load.stage_ == AsyncLoad::Stage::Queued || load.stage_ == AsyncLoad::Stage::Staging)) {
            break;
        }
        if (stageSome(load, atFront, deadline, pieces)) {
            break;
        }
        // Stays true only past loads that are Done, so when the front load fails the one behind it
        // is prepared in its place.
        atFront = atFront && load.stage_ == AsyncLoad::Stage::Done;
    }
}

void SceneManager::endOfFrame() {
    const Clock::time_point start = Clock::now();
    if (lastEnd_ != Clock::time_point{}) {
        const double rest = std::chrono::duration<double>(start - lastEnd_).count();
        // A spike moves the average by a fifth of the difference: at 10 ms, one frame of 60 ms
        // gives 0.8 * 10 + 0.2 * 60 = 20 ms. Zero means nothing measured yet, so the first value
        // is taken as it is.
        frameSeconds_ = frameSeconds_ == 0 ? rest : 0.8 * frameSeconds_ + 0.2 * rest;
    }
    // Loads asked with loadScene are read whole now, as ever; a background load behind one
    // still waits its turn to swap.
    for (const auto& load : pending_) {
        if (load->immediate_ && load->stage_ == AsyncLoad::Stage::Queued) {
            stageWhole(*load);
        }
    }
    advanceLoads(start);
    // Only the first waiting load may swap scenes: the ones after it wait their turn.
    while (!pending_.empty()) {
        // Refers to the AsyncLoad itself, not to the vector's slot, so it stays valid if a hook
        // run by activate asks for another load and pending_ grows. That new load is still Queued,
        // so the loop stops at it.
        AsyncLoad& load = *pending_.front();
        if (!load.isDone()) {
            if (load.stage_ != AsyncLoad::Stage::Waiting || !load.allowSceneActivation) {
                break;
            }
            // The swap is the caller's to hold back, and so not counted as the load's share.
            activate(load.sceneName_, load.staged_);
            // Cleared only after activate, which reads it by reference; the nodes now belong to
            // the running scene, and abandonLoads must not find them here.
            load.staged_ = {};
            load.progress_ = 1;
            load.stage_ = AsyncLoad::Stage::Done;
        }
        pending_.erase(pending_.begin());
    }
    lastEnd_ = Clock::now();
}

void SceneManager::abandonLoads() {
    // Staged nodes are discarded before the pointers to them are cleared. Handles still held by
    // callers end as done and failed, so none is left waiting.
    for (const auto& load : pending_) {
        load->staging_.reset();
        for (Node* root : load->staged_.roots) {
            engine_.scene().discard(*root);
        }
        for (Node* made : load->staged_.templates) {
            engine_.scene().discard(*made);
        }
        load->staged_ = {};
        load->stage_ = AsyncLoad::Stage::Done;
        load->failed_ = true;
    }
    pending_.clear();
}

} // namespace engine
