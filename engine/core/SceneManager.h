#pragma once

#include "engine/core/SceneSource.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

// A scene being read in the background: read, built and prepared a piece at a time at the end
// of each frame, within a share of the frame, while the active scene plays on. Its activation
// (the swap of scenes) waits until `allowSceneActivation` is true.
class AsyncLoad {
public:
    explicit AsyncLoad(std::string sceneName);
    ~AsyncLoad();
    AsyncLoad(const AsyncLoad&) = delete;
    AsyncLoad& operator=(const AsyncLoad&) = delete;

    // Rises from 0 to 0.9 with the work done; 0.9 while staged and waiting for activation, 1
    // when done.
    float progress() const { return progress_; }
    bool isDone() const { return stage_ == Stage::Done; }
    // The scene could not be read; the load is done and the old scene stays.
    bool failed() const { return failed_; }
    // Staged whole, and waiting only for allowSceneActivation.
    bool isWaitingForActivation() const { return stage_ == Stage::Waiting; }
    const std::string& sceneName() const { return sceneName_; }

    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    enum class Stage { Queued, Staging, Preparing, Waiting, Done };
    std::string sceneName_;
    Stage stage_ = Stage::Queued;
    float progress_ = 0;
    bool failed_ = false;
    // Asked with loadScene: read whole at the end of the frame it was asked in.
    bool immediate_ = false;
    std::unique_ptr<SceneStaging> staging_;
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
    // The first background load not yet done, for a loading screen to show; nullptr when none.
    std::shared_ptr<const AsyncLoad> backgroundLoad() const;

    // How background loads share the frame. By pieces (the default): a fixed number of pieces
    // each frame, and what is read or baked off the main thread is waited for, so that a run
    // takes the same frames every time (headless runs, tests, recorded runs). By time (the
    // window): each frame's end gives them `shareOfFrame` of what the rest of a frame costs (at
    // least a fifth of a millisecond, at most four), so that a load never makes a frame much
    // longer than those around it.
    void paceLoadsByTime(float shareOfFrame = 0.35f);
    void paceLoadsByPieces(int piecesPerFrame);

    // Loads a scene at once, outside the frame (start-up, tests). On any content fault nothing
    // changes and the faults are returned.
    std::vector<ContentError> loadNow(std::string_view name);

    // End of frame: reads waiting background loads and carries out the requested swaps.
    void endOfFrame();
    // Drops every load not yet done, its staged nodes and the reading behind it (the engine
    // going away).
    void abandonLoads();

private:
    using Clock = SceneStaging::Clock;
    std::vector<ContentError> stage(const std::string& name, StagedScene& staged);
    void activate(const std::string& name, const StagedScene& staged);
    void stageWhole(AsyncLoad& load);
    void fail(AsyncLoad& load, const std::vector<ContentError>& errors);
    // Works on the background loads in order, until the frame's share is spent.
    void advanceLoads(Clock::time_point start);
    // True when the frame's share is spent.
    bool stageSome(AsyncLoad& load, bool atFront, Clock::time_point deadline, int& pieces);
    void prepare(AsyncLoad& load);
    Clock::duration budget() const;

    Engine& engine_;
    std::unique_ptr<SceneSource> source_;
    std::vector<std::string> buildList_;
    std::vector<std::shared_ptr<AsyncLoad>> pending_;
    float shareOfFrame_ = 0.35f;
    static constexpr int kDefaultPiecesPerFrame = 500;
    int piecesPerFrame_ = kDefaultPiecesPerFrame; // 0: paced by time
    // What a frame costs without the loads' work, smoothed, and when the last one ended.
    double frameSeconds_ = 0;
    Clock::time_point lastEnd_{};
};

} // namespace engine
