#pragma once

#include "engine/content/ContentError.h"
#include "engine/core/Engine.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
class AudioBackend;
class Log;
} // namespace engine

namespace game {

// What goes into the game's engine. The defaults are the game as it runs headless; a test or
// benchmark turns off only what it means to do without. The window is not here: the game
// library stays headless, and the code that links the window adds it to the drawing phase of
// the engine made here (GameWindow::open).
struct GameEngineOptions {
    engine::EngineOptions engine;
    // Keep the log's lines for the caller to read (the run's warning count, the tests).
    bool captureLog = true;
    // content/input/bindings.json maps the game's controls; without it no control is bound.
    bool bindings = true;
    // A timeline that drives the run's input.
    std::optional<std::filesystem::path> inputScript;
    // The screen of a headless run; the window sets its own size.
    int screenWidth = 1280;
    int screenHeight = 720;
    bool physics = true;
    bool navigation = true;
    bool sound = true;
    // The sound output; unset (or returning nothing) for the silent one.
    std::function<std::unique_ptr<engine::AudioBackend>(engine::Log&)> makeAudioBackend;
    // content/config/platform.json (a missing one is a warning); without, the default
    // configuration.
    bool platformConfig = true;
};

// The engine could not be made: the content it needs is broken.
class GameEngineError : public std::runtime_error {
public:
    GameEngineError(const std::string& heading, std::vector<engine::ContentError> errors);
    // What could not be set up, and the faults of its files.
    const std::string& heading() const { return heading_; }
    const std::vector<engine::ContentError>& errors() const { return errors_; }

private:
    std::string heading_;
    std::vector<engine::ContentError> errors_;
};

// The game's engine: every component type registered and the services in their phases (input,
// screen and widgets, physics, navigation, animation, audio, platform). Throws
// GameEngineError when the bindings, the input timeline or the platform configuration cannot
// be read.
std::unique_ptr<engine::Engine> makeGameEngine(const GameEngineOptions& options);

} // namespace game
