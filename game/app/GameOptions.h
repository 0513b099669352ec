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
    // An input timeline that drives the run, and a file that records the run's input as one.
    std::optional<std::filesystem::path> inputScript;
    std::optional<std::filesystem::path> record;
};

// Runs the game as asked; returns the process exit code.
int runGame(const GameOptions& options);

// The content folder when none is given: ./content, else the one installed beside the binary.
std::filesystem::path defaultContentRoot();

} // namespace game
