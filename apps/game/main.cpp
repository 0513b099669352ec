// The game executable: parses the command line and hands over to the game library.

// g++ 12 sees a null dereference inside libstdc++'s strings as CLI11 uses them; it is not ours.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnull-dereference"
#include <CLI/CLI.hpp>
#pragma GCC diagnostic pop

#include "engine/audio/AudioBackend.h"
#include "engine/core/BuildInfo.h"
#include "engine/core/ContentError.h"
#include "engine/render/GameWindow.h"
#include "engine/render/WindowLibraries.h"
#include "engine/render/WindowOptions.h"
#include "engine/sound/SoundBackend.h"
#include "game/app/GameOptions.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <string>

namespace {

// The game library's frames from the window backend.
class WindowFrames final : public game::FrameSource {
public:
    WindowFrames(std::unique_ptr<engine::GameWindow> window, bool measured)
        : window_(std::move(window)), measured_(measured) {}
    bool beginFrame(float& delta) override { return window_->beginFrame(delta, measured_); }
    std::string finish() override { return window_->finish(); }

private:
    std::unique_ptr<engine::GameWindow> window_;
    bool measured_;
};

// "1920x1080" (or with a capital X) as a width and a height of at least one pixel.
bool parseResolution(const std::string& text, int& width, int& height) {
    char x = 0;
    char rest = 0;
    return std::sscanf(text.c_str(), "%d%c%d%c", &width, &x, &height, &rest) == 3 &&
           (x == 'x' || x == 'X') && width > 0 && height > 0 && width <= 16384 && height <= 16384;
}

// A count of frames: a whole number, 0 or more.
const CLI::Validator wholeNumber(
    [](const std::string& text) {
        int value = 0;
        char rest = 0;
        return std::sscanf(text.c_str(), "%d%c", &value, &rest) == 1 && value >= 0
                   ? std::string()
                   : "expected a whole number of 0 or more, got " + engine::shownName(text);
    },
    "N");

// The seed takes every 64-bit value and nothing past it: strtoull would wrap a sign and clamp
// an overflow, so different seeds typed would run as one.
const CLI::Validator seedNumber(
    [](const std::string& text) {
        std::uint64_t value = 0;
        const char* end = text.data() + text.size();
        const auto [stop, error] = std::from_chars(text.data(), end, value);
        return !text.empty() && error == std::errc() && stop == end
                   ? std::string()
                   : "expected a whole number from 0 to " +
                         std::to_string(std::numeric_limits<std::uint64_t>::max()) + ", got " +
                         engine::shownName(text);
    },
    "SEED");

// Seconds per frame, a finite number in [0.0001, 1]; a NaN passes any comparison, so a range
// alone would let it through.
const CLI::Validator frameSeconds(
    [](const std::string& text) {
        char* stop = nullptr;
        const float value = std::strtof(text.c_str(), &stop);
        const bool whole = !text.empty() && stop == text.c_str() + text.size();
        return whole && std::isfinite(value) && value >= 0.0001f && value <= 1.0f
                   ? std::string()
                   : "expected a number of seconds from 0.0001 to 1, got " +
                         engine::shownName(text);
    },
    "SECONDS");

// An empty name is a mistake of the command line, not the option left out.
const CLI::Validator nonEmpty(
    [](const std::string& text) {
        return text.empty() ? std::string("expected a name, got an empty value") : std::string();
    },
    "");

} // namespace

int main(int argc, char** argv) {
    game::GameOptions options;
    // The window belongs to the executable: the game library runs frames without knowing it.
    engine::WindowOptions window;
    CLI::App app{"Nine Chapters: a first-person fantasy action role-playing game", "game"};
    app.set_version_flag("--version", std::string("game ") + engine::buildInfo().version +
                                          " (commit " + engine::buildInfo().commit + ")");

    std::string settings, userData, content, inputScript, record;
    app.add_flag("--headless", options.headless, "Run without a window");
    app.add_option("--scene", options.scene, "Scene to start, by name (default: build index 0)")
        ->check(nonEmpty);
    const CLI::Option* framesGiven =
        app.add_option("--frames", options.frames,
                       "Frames to run, then exit (0: until quit; default 600 without a window)")
            ->check(wholeNumber);
    const CLI::Option* frameDelta =
        app.add_option("--frame-delta", options.frameDelta,
                       "Seconds per frame (a window keeps the clock's unless this is given)")
            ->check(frameSeconds);
    app.add_option("--seed", options.seed, "Seed of the random generator")->check(seedNumber);
    app.add_option("--settings", settings, "Stored settings file")->check(nonEmpty);
    app.add_option("--user-data", userData, "Put every file the game writes below this folder")
        ->check(nonEmpty);
    app.add_option("--content", content, "The content folder")->check(nonEmpty);
    app.add_option("--probe", options.probes,
                   "Print NODE_PATH:Component.field as JSON (repeatable)");
    app.add_option("--probe-every", options.probeEvery, "Print the probes every K frames")
        ->check(wholeNumber);
    app.add_option("--input-script", inputScript, "Drive the run from this input timeline")
        ->check(nonEmpty);
    app.add_option("--record", record, "Write the run's input to this file as a timeline")
        ->check(nonEmpty);
    bool noVsync = false;
    bool touch = false;
    bool noTouch = false;
    std::string resolution, screenshot;
    app.add_flag("--fullscreen", window.fullscreen, "Fill the screen");
    app.add_option("--resolution", resolution, "The window's size, WIDTHxHEIGHT (e.g. 1920x1080)")
        ->check(nonEmpty);
    app.add_flag("--no-vsync", noVsync, "Draw without waiting for the display's refresh");
    app.add_option("--screenshot", screenshot,
                   "Write a PNG of the last frame (frame --frames, default 1) and exit")
        ->check(nonEmpty);
    app.add_flag("--touch-controls", touch, "Show the on-screen touch controls");
    app.add_flag("--no-touch-controls", noTouch, "Hide the on-screen touch controls");
    app.add_flag("--stats", window.showStats, "Start with the frame-time overlay (F3)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help and --version end well; every refused command line ends with 2.
        const int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }
    // A headless run without a count ends by itself, as a run whose window cannot open does:
    // after 600 frames, or once its input script has played out if that takes longer.
    if (options.headless && framesGiven->count() == 0) {
        options.frames = 600;
        options.onUntilScriptEnds = true;
    }

    if (!resolution.empty()) {
        if (!parseResolution(resolution, window.width, window.height)) {
            std::cerr << "--resolution " << engine::shownName(resolution)
                      << ": expected WIDTHxHEIGHT, e.g. 1280x720\n";
            return 2;
        }
        window.resolutionGiven = true;
    }
    window.vsync = !noVsync;
    if (touch || noTouch) {
        window.touchControls = touch && !noTouch;
    }
    if (!screenshot.empty()) {
        if (options.headless) {
            std::cerr << "--screenshot needs a window; it cannot be used with --headless\n";
            return 2;
        }
        window.screenshot = screenshot;
        options.needsWindowFor = "--screenshot";
        if (options.frames <= 0) {
            options.frames = 1;
        }
        window.screenshotFrame = options.frames;
    }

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
    options.moreLibraries = {engine::windowLibraryVersions()};
    // A screenshot is of a frame the same on every machine, and a given frame time is kept in a
    // window as it is headless (a timeline then plays as it does headless): the frames keep the
    // fixed delta.
    const bool measured = window.screenshot.empty() && frameDelta->count() == 0;
    // The desktop file names the window's class; the icon is the content's, installed or not.
    window.windowClass = NC_APP_ID;
    window.icon = "icons/icon_128.png";
    return game::runGame(options, [&](engine::Engine& engine, std::string& fault) {
        std::unique_ptr<game::FrameSource> frames;
        if (auto opened = engine::GameWindow::open(engine, window, fault)) {
            frames = std::make_unique<WindowFrames>(std::move(opened), measured);
        }
        return frames;
    });
}
