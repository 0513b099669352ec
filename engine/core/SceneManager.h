#pragma once

#include "engine/core/SceneSource.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

// A scene being read in the background. Its activation (the swap of scenes) waits until
// `allowSceneActivation` is true; meanwhile progress() stays at 0.9.
class AsyncLoad {
public:
    explicit AsyncLoad(std::string sceneName) : sceneName_(std::move(sceneName)) {}

    // 0 until the file has been read, 0.9 while read and waiting for activation, 1 when done.
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    // The scene could not be read; the load is done and the old scene stays.
    bool failed() const { return failed_; }
    const std::string& sceneName() const { return sceneName_; }

    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    std::string sceneName_;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
    bool read_ = false;
    StagedScene staged_;
};

// Build indices (content/build.json) and scene loads. A load asked for during a frame happens
// at the end of that frame; the old scene's nodes go, except those kept across loads.
class SceneManager {
public:
    SceneManager(Engine& engine, std::unique_ptr<SceneSource> source);
    ~SceneManager();

    // Reads content/build.json ({"scenes": ["boot", "mainmenu", ...]}); false, with the fault
    // in the log, when it is missing or broken.
    bool loadBuildList();
    void setBuildList(std::vector<std::string> names) { buildList_ = std::move(names); }
    int sceneCountInBuild() const { return static_cast<int>(buildList_.size()); }
    // The scene name at a build index, or empty.
    std::string sceneNameAt(int buildIndex) const;
    // The build index of a scene, or -1.
    int buildIndexOf(std::string_view name) const;

    const std::string& activeSceneName() const;
    int activeSceneBuildIndex() const;

    void loadScene(int buildIndex);
    void loadScene(std::string_view name);
    std::shared_ptr<AsyncLoad> loadSceneAsync(int buildIndex);
    std::shared_ptr<AsyncLoad> loadSceneAsync(std::string_view name);

    // Loads a scene at once, outside the frame (start-up, tests). On any content fault nothing
    // changes and the faults are returned.
    std::vector<ContentError> loadNow(std::string_view name);

    // End of frame: reads waiting background loads and carries out the requested swaps.
    void endOfFrame();

private:
    std::vector<ContentError> stage(const std::string& name, StagedScene& staged);
    void activate(const std::string& name, const StagedScene& staged);

    Engine& engine_;
    std::unique_ptr<SceneSource> source_;
    std::vector<std::string> buildList_;
    std::vector<std::shared_ptr<AsyncLoad>> pending_;
};

} // namespace engine
