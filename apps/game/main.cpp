// The game executable: parses the command line and hands over to the game library.

// g++ 12 sees a null dereference inside libstdc++'s strings as CLI11 uses them; it is not ours.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnull-dereference"
#include <CLI/CLI.hpp>
#pragma GCC diagnostic pop

#include "engine/audio/AudioBackend.h"
#include "engine/core/BuildInfo.h"
#include "engine/sound/SoundBackend.h"
#include "game/app/GameOptions.h"

#include <iostream>

int main(int argc, char** argv) {
    game::GameOptions options;
    CLI::App app{"Nine Chapters: a first-person fantasy action role-playing game", "game"};
    app.set_version_flag("--version", std::string("game ") + engine::buildInfo().version +
                                          " (commit " + engine::buildInfo().commit + ")");

    std::string settings, userData, content, inputScript, record;
    app.add_flag("--headless", options.headless, "Run without a window");
    app.add_option("--scene", options.scene, "Scene to start, by name (default: build index 0)");
    app.add_option("--frames", options.frames, "Frames to run, then exit (0: until quit)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--frame-delta", options.frameDelta, "Seconds per frame of a headless run")
        ->check(CLI::Range(0.0001f, 1.0f));
    app.add_option("--seed", options.seed, "Seed of the random generator");
    app.add_option("--settings", settings, "Stored settings file");
    app.add_option("--user-data", userData, "Put every file the game writes below this folder");
    app.add_option("--content", content, "The content folder");
    app.add_option("--probe", options.probes,
                   "Print NODE_PATH:Component.field as JSON (repeatable)");
    app.add_option("--probe-every", options.probeEvery, "Print the probes every K frames")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--input-script", inputScript, "Drive the run from this input timeline");
    app.add_option("--record", record, "Write the run's input to this file as a timeline");
    CLI11_PARSE(app, argc, argv);

    if (!settings.empty()) {
        options.settings = settings;
    }
    if (!userData.empty()) {
        options.userData = userData;
    }
    if (!content.empty()) {
        options.content = content;
    }
    if (!inputScript.empty()) {
        options.inputScript = inputScript;
    }
    if (!record.empty()) {
        options.record = record;
    }
    options.makeAudioBackend = [](engine::Log& log) { return engine::makeSoundBackend(log); };
    return game::runGame(options);
}
