#include "engine/content/ContentSceneSource.h"
#include "engine/core/BuildInfo.h"
#include "engine/core/Engine.h"
#include "engine/core/LibraryVersions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavigationLibrary.h"
#include "engine/physics/PhysicsLibrary.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/settings/Settings.h"
#include "engine/settings/SettingsLibrary.h"

// The engine's making and unmaking: here every service's type is known, so the scene below can
// hold them without depending on the layers they come from.

namespace engine {

Engine::Engine(EngineOptions options)
    : options_(std::move(options)), log_(std::make_unique<Log>()), time_(std::make_unique<Time>()),
      random_(std::make_unique<Random>(options_.seed)),
      registry_(std::make_unique<ComponentRegistry>()), catalog_(registry_.get()) {
    if (options_.captureLog) {
        log_->startCapture();
    }
    log_->setEchoToStderr(options_.echoLog);
    if (!options_.logFile.empty()) {
        log_->openFile(options_.logFile);
    }
    logStartup();
    settings_ = options_.settingsPath.empty() ? Settings::openInMemory(*log_)
                                              : Settings::open(options_.settingsPath, *log_);
    scheduler_ = std::make_unique<Scheduler>(*time_, *log_);
    scene_ = std::make_unique<Scene>(*this);
    scenes_ = std::make_unique<SceneManager>(*this, std::make_unique<ContentSceneSource>(*this));
}

void Engine::logStartup() {
    const BuildInfo& build = buildInfo();
    log_->info(std::string("Nine Chapters ") + build.version + " (commit " + build.commit + ", " +
               build.compiler + ")");
    std::string libraries = settingsLibraryVersion() + ", " + libraryVersions() + ", " +
                            physicsLibraryVersion() + ", " + navigationLibraryVersion();
    for (const std::string& more : options_.moreLibraries) {
        libraries += ", " + more;
    }
    log_->info("Libraries: " + libraries);
    const auto shown = [](const std::filesystem::path& p) {
        return p.empty() ? std::string("(none)") : p.string();
    };
    log_->info("Content directory: " + shown(options_.contentRoot));
    log_->info("Data directory: " + shown(options_.dirs.data));
    log_->info("State directory: " + shown(options_.dirs.state));
    log_->info("Cache directory: " + shown(options_.dirs.cache));
    log_->info("Settings file: " + (options_.settingsPath.empty()
                                        ? std::string("(in memory)")
                                        : options_.settingsPath.string()));
    log_->info("Log file: " + shown(log_->filePath()));
}

Engine::~Engine() {
    // The world goes before the services its components may still point at; then the services
    // go in reverse frame order, so each goes before the ones it was built on (the window
    // before input and the screen).
    scenes_->abandonLoads();
    scene_.reset();
    for (auto slot = slots_.rbegin(); slot != slots_.rend(); ++slot) {
        while (!slot->empty()) {
            slot->pop_back();
        }
    }
}

} // namespace engine
