#pragma once

#include "engine/core/EngineService.h"
#include "engine/core/Phase.h"
#include "engine/core/UserDirs.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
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
    // Libraries the program links beyond the engine's own (the window's and the sound
    // output's), each named with its version, for the log's list of libraries.
    std::vector<std::string> moreLibraries;
    // Keep the log's lines from the first one on (Log::captured), the warnings of opening the
    // log file and the settings included.
    bool captureLog = false;
};

// The type a service is found as: its own, or the interface it names as `ServiceKey` (a local
// backend is found as the interface the game asks for).
template <class S> struct ServiceKeyOf { using type = S; };
template <class S>
requires requires {
    typename S::ServiceKey;
}
struct ServiceKeyOf<S> {
    using type = typename S::ServiceKey;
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

    // A service takes part in the frame in its phase (`Engine::step` holds the order) and is
    // found by its type, or by the interface it names (ServiceKeyOf). The first service added
    // under a type is the one found.
    template <class S> S& addService(Phase phase, std::unique_ptr<S> service) {
        using FoundAs = typename ServiceKeyOf<S>::type;
        static_assert(std::is_base_of_v<EngineService, FoundAs> && std::is_base_of_v<FoundAs, S>);
        S& s = *service;
        byType_.try_emplace(std::type_index(typeid(FoundAs)),
                            static_cast<EngineService*>(static_cast<FoundAs*>(service.get())));
        slots_[static_cast<std::size_t>(phase)].push_back(std::move(service));
        return s;
    }
    // The service added as S, or nullptr; a look-up in a table, no walk over the services.
    template <class S> S* service() const {
        const auto it = byType_.find(std::type_index(typeid(S)));
        return it == byType_.end() ? nullptr : static_cast<S*>(it->second);
    }
    // For a component that cannot work without S: the service, or nullptr after one error in
    // the log naming the component, its node and the missing service. Called once, when the
    // component wakes or starts, so a level built without the service says so at start-up.
    template <class S> S* requireService(const Component& user) const {
        S* found = service<S>();
        if (!found) {
            reportMissingService(user, S::kServiceName);
        }
        return found;
    }
    // The services of one phase, in the order they were added.
    const std::vector<std::unique_ptr<EngineService>>& services(Phase phase) const {
        return slots_[static_cast<std::size_t>(phase)];
    }
    // Calls `hook` on every service in frame order. Index loops: a service may be added during
    // a hook (one made on first use).
    template <class F> void forEachService(F&& hook) const {
        for (const auto& slot : slots_) {
            for (std::size_t i = 0; i < slot.size(); ++i) {
                hook(*slot[i]);
            }
        }
    }

    // Runs one frame that lasted `unscaledDelta` seconds of real time.
    void step(float unscaledDelta);

    // The application's quit: the frame loop ends after the current frame.
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    void logStartup();
    void reportMissingService(const Component& user, std::string_view service) const;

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
    std::array<std::vector<std::unique_ptr<EngineService>>, kPhaseCount> slots_;
    std::unordered_map<std::type_index, EngineService*> byType_;
    bool quitRequested_ = false;
};

} // namespace engine
