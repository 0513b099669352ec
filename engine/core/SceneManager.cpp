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

SceneManager::SceneManager(Engine& engine, std::unique_ptr<SceneSource> source)
    : engine_(engine), source_(std::move(source)) {}

SceneManager::~SceneManager() = default;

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
    loadSceneAsync(buildIndex);
}
void SceneManager::loadScene(std::string_view name) {
    loadSceneAsync(name);
}

std::shared_ptr<AsyncLoad> SceneManager::loadSceneAsync(int buildIndex) {
    const std::string name = sceneNameAt(buildIndex);
    if (name.empty()) {
        engine_.log().error("Cannot load the scene at build index " + std::to_string(buildIndex) +
                            ": content/build.json lists " + std::to_string(sceneCountInBuild()) +
                            " scenes");
        auto failed = std::make_shared<AsyncLoad>(std::to_string(buildIndex));
        failed->done_ = failed->failed_ = true;
        return failed;
    }
    return loadSceneAsync(name);
}

std::shared_ptr<AsyncLoad> SceneManager::loadSceneAsync(std::string_view name) {
    auto load = std::make_shared<AsyncLoad>(std::string(name));
    pending_.push_back(load);
    return load;
}

namespace {
// A scene is named, not given as a path: the name may not reach outside content/scenes/.
bool isSceneName(const std::string& name) {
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
    engine_.forEachService([](EngineService& s) { s.sceneUnloading(); });
    Scene& scene = engine_.scene();
    scene.unloadAllButKept(staged.templates);
    scene.setIdentity(name, buildIndexOf(name));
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

void SceneManager::endOfFrame() {
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        AsyncLoad& load = *pending_[i];
        if (!load.read_) {
            load.read_ = true;
            const std::vector<ContentError> errors = stage(load.sceneName_, load.staged_);
            if (!errors.empty()) {
                engine_.log().error("Scene " + load.sceneName_ + " cannot be loaded:");
                for (const ContentError& e : errors) {
                    engine_.log().error(e.text());
                }
                load.done_ = load.failed_ = true;
                continue;
            }
            load.progress_ = 0.9f;
        }
    }
    // Only the first waiting load may swap scenes: the ones after it wait their turn.
    while (!pending_.empty()) {
        AsyncLoad& load = *pending_.front();
        if (!load.done_) {
            if (!load.allowSceneActivation) {
                break;
            }
            activate(load.sceneName_, load.staged_);
            load.staged_ = {};
            load.progress_ = 1;
            load.done_ = true;
        }
        pending_.erase(pending_.begin());
    }
}

} // namespace engine
