#include "engine/content/ContentLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/UserDirs.h"
#include "engine/input/Input.h"
#include "game/app/ContentRoot.h"
#include "game/app/GameEngine.h"
#include "game/app/GameOptions.h"
#include "game/app/LibraryFiles.h"
#include "game/app/Probe.h"

#include <cstdio>
#include <iostream>
#include <system_error>
#include <unistd.h>

namespace game {

namespace {

void printProbes(const std::vector<Probe>& probes, const engine::Engine& engine) {
    nlohmann::json line;
    line["frame"] = engine.time().frameCount();
    line["time"] = engine.time().time();
    line["scene"] = engine.scenes().activeSceneName();
    nlohmann::json values = nlohmann::json::object();
    for (const Probe& p : probes) {
        values[p.text()] = p.read(engine.scene());
    }
    line["probes"] = std::move(values);
    // Each line goes out at once: whoever reads a window run's probes reads them as it plays,
    // not in blocks when a pipe's buffer happens to fill.
    std::cout << line.dump() << '\n' << std::flush;
}

// Faults that keep the game from starting go to stderr, one a line; the exit code is 1.
int refuse(const std::string& heading, const std::vector<engine::ContentError>& errors) {
    std::cerr << heading << '\n';
    for (const engine::ContentError& e : errors) {
        std::cerr << "  " << e.text() << '\n';
    }
    return 1;
}

// Where the run's log went: its file, or stderr when the file could not be opened.
std::string logPlace(const engine::Log& log, const std::filesystem::path& asked) {
    if (log.fileFailed()) {
        return "stderr; " + engine::shownName(asked.string()) + " could not be opened";
    }
    return log.filePath().string();
}

std::size_t countWarnings(const engine::Log& log) {
    std::size_t n = 0;
    for (const auto& line : log.captured()) {
        n += line.level != engine::LogLevel::Info;
    }
    return n;
}

} // namespace

int runGame(const GameOptions& options, const WindowOpener& openWindow) {
    std::vector<Probe> probes;
    for (const std::string& text : options.probes) {
        auto probe = Probe::parse(text);
        if (!probe) {
            std::cerr << "--probe " << engine::shownName(text)
                      << ": expected NODE_PATH:Component.field\n";
            return 2;
        }
        probes.push_back(*probe);
    }

    GameEngineOptions geo;
    engine::EngineOptions& eo = geo.engine;
    eo.dirs = engine::resolveUserDirs(options.userData);
    // A folder named on the command line that cannot hold the game's files is a mistake in the
    // command; the default ones are only warned of (the log and the settings say which).
    if (options.userData) {
        if (const auto fault = engine::prepareUserDirs(eo.dirs)) {
            std::cerr << "--user-data " << engine::shownName(options.userData->string())
                      << ": cannot hold the game's folders: " << *fault << '\n';
            return 2;
        }
        keepLibraryFilesBelow(*options.userData);
    }
    if (options.content) {
        eo.contentRoot = std::filesystem::absolute(*options.content);
    } else if (const auto found = findContentRoot(contentPlacesOfThisRun())) {
        eo.contentRoot = std::filesystem::absolute(*found);
    } else {
        std::cerr << noContentFault(contentPlacesOfThisRun()) << '\n';
        return 2;
    }
    eo.settingsPath = options.settings ? *options.settings : eo.dirs.data / "settings.db";
    eo.logFile = eo.dirs.state / "game.log";
    eo.seed = options.seed;
    // A headless run keeps stdout for its report and stderr for faults; the log file has it all.
    eo.echoLog = !options.headless;
    eo.moreLibraries = options.moreLibraries;
    geo.inputScript = options.inputScript;
    if (!options.headless) {
        geo.makeAudioBackend = options.makeAudioBackend;
    }
    std::unique_ptr<engine::Engine> made;
    try {
        made = makeGameEngine(geo);
    } catch (const GameEngineError& e) {
        return refuse(e.heading(), e.errors());
    }
    engine::Engine& engine = *made;
    engine::Input& input = *engine.service<engine::Input>();

    // The window opens before the scene loads, so that the scene wakes to the screen's size.
    std::unique_ptr<FrameSource> window;
    if (!options.headless) {
        std::string fault = "this build has no window backend";
        if (openWindow) {
            fault.clear();
            window = openWindow(engine, fault);
        }
        if (!window) {
            if (!options.needsWindowFor.empty()) {
                std::cerr << options.needsWindowFor << " needs a window: " << fault << '\n';
                return 1;
            }
            engine.log().info("No window (" + fault + "): running headless");
        }
    }

    std::error_code missing;
    if (!std::filesystem::is_directory(eo.contentRoot, missing)) {
        std::cerr << "--content " << engine::shownName(eo.contentRoot.string())
                  << ": no such folder\n";
        return 2;
    }
    engine::SceneManager& scenes = engine.scenes();
    if (!scenes.loadBuildList()) {
        std::cerr << (eo.contentRoot / "build.json").string() << " could not be read; see "
                  << logPlace(engine.log(), eo.logFile) << '\n';
        return 1;
    }
    const std::string sceneName = options.scene.empty() ? scenes.sceneNameAt(0) : options.scene;
    const std::vector<engine::ContentError> errors = scenes.loadNow(sceneName);
    if (!errors.empty()) {
        return refuse("The scene " + sceneName + " cannot be started:", errors);
    }

    // A probe that can never read anything is a mistake in the command, told before the run.
    for (const Probe& p : probes) {
        if (const std::string fault = p.fault(engine.scene()); !fault.empty()) {
            std::cerr << "--probe " << engine::shownName(p.text()) << ": " << fault << '\n';
            return 2;
        }
    }

    // Only a run that starts writes its recording, so a refused one overwrites nothing.
    std::string recordFault;
    if (options.record && !input.startRecording(*options.record, recordFault)) {
        std::cerr << "--record " << recordFault << '\n';
        return 1;
    }
    // Without a window a run that was meant to have one still ends by itself.
    const int frames = options.frames > 0 ? options.frames : (options.headless || window ? 0 : 600);
    constexpr int kScriptFramesAtMost = 36000;
    const auto running = [&](int done) {
        if (frames == 0 || done < frames) {
            return true;
        }
        return options.onUntilScriptEnds && done < kScriptFramesAtMost && !input.scriptFinished();
    };
    int frame = 0;
    // Probes print as each new scene takes over too, so a run through several scenes shows what
    // each left in the stored settings for the next.
    std::string scene = scenes.activeSceneName();
    while (!engine.quitRequested() && running(frame)) {
        float delta = options.frameDelta;
        if (window && !window->beginFrame(delta)) {
            break;
        }
        engine.step(delta);
        ++frame;
        const bool sceneChanged = scenes.activeSceneName() != scene;
        scene = scenes.activeSceneName();
        if (!probes.empty() &&
            (sceneChanged || (options.probeEvery > 0 && frame % options.probeEvery == 0))) {
            printProbes(probes, engine);
        }
    }
    if (!probes.empty()) {
        printProbes(probes, engine);
    }
    if (probes.empty() || !options.headless) {
        std::printf("Scene %s: %zu nodes, %zu components; %d frames, %.2f s of game time; "
                    "%zu warnings or errors (log: %s)\n",
                    engine.scene().name().c_str(), engine.scene().nodeCount(),
                    engine.scene().componentCount(), frame,
                    static_cast<double>(engine.time().time()), countWarnings(engine.log()),
                    logPlace(engine.log(), eo.logFile).c_str());
    }
    if (window) {
        if (const std::string fault = window->finish(); !fault.empty()) {
            std::cerr << fault << '\n';
            return 1;
        }
    }
    return 0;
}

} // namespace game
