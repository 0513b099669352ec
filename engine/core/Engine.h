#pragma once

#include "engine/core/EngineService.h"
#include "engine/core/UserDirs.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace engine {

class ComponentCatalog;
class ComponentRegistry;
class Log;
class Random;
class Scene;
class SceneManager;
class Scheduler;
class Settings;
class Time;

struct EngineOptions {
    // The content/ folder; scenes, prefabs and assets are found below it.
    std::filesystem::path contentRoot;
    // The stored settings file; empty for a store that lives in memory only (tests).
    std::filesystem::path settingsPath;
    std::uint64_t seed = 0;
    UserDirs dirs;
    // Lines also go to stderr.
    bool echoLog = true;
    // Empty: no log file.
    std::filesystem::path logFile;
};

// The engine: its services and the frame loop. Components reach it through their node's scene;
// there is no other global state. The services come from every layer of the engine, so the
// engine is put together (its constructor, engine/EngineConstruction.cpp) above all of them;
// the scene sees the component types only as a ComponentCatalog.
class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Log& log() const { return *log_; }
    Time& time() const { return *time_; }
    Random& random() const { return *random_; }
    Settings& settings() const { return *settings_; }
    ComponentRegistry& registry() const { return *registry_; }
    ComponentCatalog& catalog() const { return *catalog_; }
    Scene& scene() const { return *scene_; }
    SceneManager& scenes() const { return *scenes_; }
    Scheduler& scheduler() const { return *scheduler_; }
    const EngineOptions& options() const { return options_; }
    const std::filesystem::path& contentRoot() const { return options_.contentRoot; }
    const UserDirs& dirs() const { return options_.dirs; }

    // Services take part in the frame in the order they were added.
    template <class S> S& addService(std::unique_ptr<S> service) {
        S& s = *service;
        services_.push_back(std::move(service));
        return s;
    }
    template <class S> S* service() const {
        for (const auto& s : services_) {
            if (auto* found = dynamic_cast<S*>(s.get())) {
                return found;
            }
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<EngineService>>& services() const { return services_; }

    // Runs one frame that lasted `unscaledDelta` seconds of real time.
    void step(float unscaledDelta);

    // The application's quit: the frame loop ends after the current frame.
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    void logStartup();

    EngineOptions options_;
    std::unique_ptr<Log> log_;
    std::unique_ptr<Time> time_;
    std::unique_ptr<Random> random_;
    std::unique_ptr<Settings> settings_;
    std::unique_ptr<ComponentRegistry> registry_;
    ComponentCatalog* catalog_ = nullptr; // the registry, as the scene sees it
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<SceneManager> scenes_;
    std::vector<std::unique_ptr<EngineService>> services_;
    bool quitRequested_ = false;
};

} // namespace engine
