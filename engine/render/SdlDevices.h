#pragma once

#include "engine/core/Math.h"

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

namespace engine {

class Application;
class Engine;
class Input;
class SdlWindow;
class UiSystem;
class WindowRenderer;

// SDL's events delivered to the game: keys, the mouse (its motion relative while the
// application locks the pointer, the pointer's place otherwise), game controllers as they come
// and go, fingers (to the touch controls or as the pointer), typed text to the widgets, and
// the window's own events. F3 toggles the frame-time overlay, F12 saves a screenshot; both
// keys also reach the game.
class SdlDevices {
public:
    SdlDevices(Engine& engine, SdlWindow& window, WindowRenderer& renderer);
    ~SdlDevices();
    SdlDevices(const SdlDevices&) = delete;
    SdlDevices& operator=(const SdlDevices&) = delete;

    // Handles every event waiting; false once the player has closed the window.
    bool pump();

private:
    struct ControllerCloser {
        void operator()(SDL_GameController* c) const { SDL_GameControllerClose(c); }
    };
    void handle(const SDL_Event& e);
    void key(const SDL_KeyboardEvent& e);
    void mouseButton(const SDL_MouseButtonEvent& e);
    void mouseMotion(const SDL_MouseMotionEvent& e);
    void finger(const SDL_TouchFingerEvent& e);
    void controllerAdded(int deviceIndex);
    void controllerRemoved(SDL_JoystickID id);
    void applyPointerLock();
    // Window coordinates (SDL's, from the top left) as screen pixels from the bottom left.
    vec2 toScreen(float x, float y) const;
    void saveScreenshot();

    Engine& engine_;
    SdlWindow& window_;
    WindowRenderer& renderer_;
    Input& input_;
    // The window opens once the engine has its services; optional ones may be missing.
    UiSystem* ui_;
    const Application* application_;
    std::map<SDL_JoystickID, std::unique_ptr<SDL_GameController, ControllerCloser>> controllers_;
    // The finger that works the pointer, when one does.
    std::optional<SDL_FingerID> pointerFinger_;
    bool relative_ = false;
    bool closed_ = false;
};

} // namespace engine
