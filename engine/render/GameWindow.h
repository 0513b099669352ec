#pragma once

#include "engine/render/WindowOptions.h"

#include <memory>
#include <string>

namespace engine {

class Engine;
class WindowRenderer;

// The game's window: an SDL window with an OpenGL context that the renderer draws into in
// each frame's draw phase, and the devices read before each frame. Closing the window (or the
// application's quit) ends the run; what it was asked to write (a screenshot) is checked
// after it.
class GameWindow {
public:
    // Opens the window and adds the renderer to the engine, which must have its Input and
    // Screen services already. Nothing, with the reason in `fault`, when there is no display
    // or no window can be opened.
    static std::unique_ptr<GameWindow> open(Engine& engine, const WindowOptions& options,
                                            std::string& fault);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Before each frame: reads the devices and sets `delta` to the real time since the last
    // frame began (at most maxFrameDelta), or leaves it when `measured` is false. False once
    // the player has closed the window.
    bool beginFrame(float& delta, bool measured = true);
    // After the run: why something asked of it could not be done (a screenshot not written);
    // empty when all went well.
    std::string finish() const;

    WindowRenderer& renderer() const;

private:
    struct Impl;
    explicit GameWindow(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
