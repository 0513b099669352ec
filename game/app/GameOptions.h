#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class AudioBackend;
class Engine;
class Log;
} // namespace engine

namespace game {

// What the command line asks of one run of the game.
struct GameOptions {
    bool headless = false;
    // Empty: the scene at build index 0.
    std::string scene;
    // Frames to run; 0 runs until the game quits.
    int frames = 0;
    // Runs on past `frames` while the input script has lines to come (at most ten minutes of
    // frames, should a section of it wait for a scene that never comes).
    bool onUntilScriptEnds = false;
    // The fixed frame time of a headless run, seconds.
    float frameDelta = 1.0f / 60.0f;
    std::uint64_t seed = 0;
    std::optional<std::filesystem::path> settings;
    std::optional<std::filesystem::path> userData;
    std::optional<std::filesystem::path> content;
    // "NODE_PATH:Component.field" entries printed as JSON.
    std::vector<std::string> probes;
    // Print the probes every this many frames (0: only at the end).
    int probeEvery = 0;
    // Makes the sound output; nothing for the silent one. The executable sets it, as the
    // device backends are linked only there.
    std::function<std::unique_ptr<engine::AudioBackend>(engine::Log&)> makeAudioBackend;
    // The libraries the executable links beyond the engine's (the window's), with their
    // versions, for the log.
    std::vector<std::string> moreLibraries;
    // An input timeline that drives the run, and a file that records the run's input as one.
    std::optional<std::filesystem::path> inputScript;
    std::optional<std::filesystem::path> record;
    // What the run asks that only a window can do ("--screenshot"), if anything: without a
    // window such a run ends with 1 instead of going on headless. How the window opens is the
    // executable's business, as the window backend is linked only there.
    std::string needsWindowFor;
};

// The frames of a run with a window. The executable makes it, as only the executable links the
// window backend; the game library runs frames either way.
class FrameSource {
public:
    virtual ~FrameSource() = default;
    // Before each frame: false ends the run (the player closed the window). `delta` comes in
    // as the fixed frame time and leaves as the frame's time.
    virtual bool beginFrame(float& delta) = 0;
    // After the run: what it was asked to do and could not (a screenshot not written); empty
    // when all went well.
    virtual std::string finish() = 0;
};

// Opens the window for an engine whose services are in place; nothing, with the reason in
// `fault`, when there is no display or no window can be opened.
using WindowOpener =
    std::function<std::unique_ptr<FrameSource>(engine::Engine& engine, std::string& fault)>;

// Runs the game as asked; returns the process exit code. Without `openWindow`, or when it
// cannot open one, a run that is not headless runs headless all the same and says so.
int runGame(const GameOptions& options, const WindowOpener& openWindow = {});

} // namespace game
