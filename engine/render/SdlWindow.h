#pragma once

#include "engine/core/Math.h"
#include "engine/render/WindowOptions.h"

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

struct Picture;

// The SDL window and its OpenGL context, with SDL set up for video, events and game
// controllers.
class SdlWindow {
public:
    // Nothing, with the reason in `fault`, when no window can be opened (no display, no OpenGL).
    static std::unique_ptr<SdlWindow> open(const WindowOptions& options, std::string& fault);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* handle() const { return window_.get(); }
    std::uint32_t id() const { return SDL_GetWindowID(window_.get()); }
    // The size of what is drawn, in pixels (larger than the window's size on a high-density
    // screen).
    glm::ivec2 drawableSize() const;
    // The window's own size, in which SDL reports pointer positions.
    glm::ivec2 windowSize() const;
    void makeCurrent() const;
    void swap() const;
    bool controllersAvailable() const { return controllers_; }
    // Reads game-controller mappings (one controller a line, in SDL's mapping format) so that a
    // pad SDL does not know plays like one it does; the number read, or -1 with `fault`.
    int addControllerMappings(const std::filesystem::path& file, std::string& fault) const;
    // "OpenGL 4.5 (Compatibility Profile) Mesa 22.3.6, llvmpipe (LLVM 15.0.6, 256 bits)".
    const std::string& driver() const { return driver_; }
    // Relative motion with the pointer held in place and hidden (looking around while playing).
    void setRelativeMouse(bool relative);
    // The picture the desktop shows for the window (its title bar, the task switcher); false,
    // with the reason in `fault`, when SDL cannot take it.
    bool setIcon(const Picture& picture, std::string& fault);
    void showCursor(bool visible);

private:
    struct WindowDeleter {
        void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    };
    struct ContextDeleter {
        void operator()(void* c) const { SDL_GL_DeleteContext(c); }
    };
    // SDL's events and controllers go with the window. Its video stays up until the process
    // ends: shutting it down unloads the OpenGL driver, and Mesa's software renderer loaded a
    // second time in one process draws several times slower (tests and benchmarks open many
    // windows one after another).
    struct SdlLibrary {
        SdlLibrary() = default;
        SdlLibrary(const SdlLibrary&) = delete;
        SdlLibrary& operator=(const SdlLibrary&) = delete;
        ~SdlLibrary() {
            if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
                SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
            }
            SDL_QuitSubSystem(SDL_INIT_EVENTS);
        }
    };

    SdlWindow() = default;

    std::unique_ptr<SdlLibrary> library_;
    std::unique_ptr<SDL_Window, WindowDeleter> window_;
    std::unique_ptr<void, ContextDeleter> context_;
    bool controllers_ = false;
    std::string driver_;
    bool relative_ = false;
    bool cursorShown_ = true;
};

} // namespace engine
