#include "engine/render/SdlWindow.h"

#include "engine/render/Picture.h"

#include <SDL_opengl.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

bool hasDisplayVariable() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value) {
            return true;
        }
    }
    return false;
}

std::string sdlFault(const std::string& what) {
    return what + ": " + SDL_GetError();
}

} // namespace

int SdlWindow::addControllerMappings(const std::filesystem::path& file, std::string& fault) const {
    if (!controllers_) {
        fault = "game controllers are not available";
        return -1;
    }
    const int added = SDL_GameControllerAddMappingsFromFile(file.c_str());
    if (added < 0) {
        fault = sdlFault("cannot be read");
    }
    return added;
}

std::unique_ptr<SdlWindow> SdlWindow::open(const WindowOptions& options, std::string& fault) {
    if (!hasDisplayVariable()) {
        fault = "no display (DISPLAY and WAYLAND_DISPLAY are unset)";
        return nullptr;
    }
    std::unique_ptr<SdlWindow> w(new SdlWindow);
    // The touch layer reads fingers itself; mice are not fingers and fingers are not mice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_APP_NAME, options.title.c_str());
    // This SDL reads the window's class from its environment when its video starts, not from a
    // hint; a class the player set there is kept.
    if (!options.windowClass.empty()) {
        for (const char* name : {"SDL_VIDEO_X11_WMCLASS", "SDL_VIDEO_WAYLAND_WMCLASS"}) {
            setenv(name, options.windowClass.c_str(), 0);
        }
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        fault = sdlFault("SDL cannot start its video");
        return nullptr;
    }
    w->library_ = std::make_unique<SdlLibrary>();
    // A display variable that names no reachable display makes SDL fall back to drawing
    // nowhere; unless that was asked for, there is no display to open a window on.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        fault = "no display could be reached (SDL fell back to its " + driver + " driver)";
        return nullptr;
    }
    // Game controllers are welcome, not needed: a system without them still plays.
    w->controllers_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;

    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) {
        flags |= options.resolutionGiven ? SDL_WINDOW_FULLSCREEN : SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    const int centred = static_cast<int>(SDL_WINDOWPOS_CENTERED_MASK);
    w->window_.reset(SDL_CreateWindow(options.title.c_str(), centred, centred, options.width,
                                      options.height, flags));
    if (!w->window_) {
        fault = sdlFault("SDL cannot open a window");
        return nullptr;
    }
    w->context_.reset(SDL_GL_CreateContext(w->window_.get()));
    if (!w->context_) {
        fault = sdlFault("SDL cannot make an OpenGL context");
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window_.get(), w->context_.get());
    auto glString = [](GLenum name) {
        const GLubyte* s = glGetString(name);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("unknown");
    };
    w->driver_ = "OpenGL " + glString(GL_VERSION) + ", " + glString(GL_RENDERER);
    if (options.vsync) {
        // Adaptive vsync where the driver has it, plain vsync otherwise.
        if (SDL_GL_SetSwapInterval(-1) != 0) {
            SDL_GL_SetSwapInterval(1);
        }
    } else {
        SDL_GL_SetSwapInterval(0);
    }
    return w;
}

SdlWindow::~SdlWindow() {
    if (relative_) {
        SDL_SetRelativeMouseMode(SDL_FALSE);
    }
    context_.reset();
    window_.reset();
    library_.reset();
}

glm::ivec2 SdlWindow::drawableSize() const {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(window_.get(), &w, &h);
    return {w, h};
}

glm::ivec2 SdlWindow::windowSize() const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window_.get(), &w, &h);
    return {w, h};
}

void SdlWindow::makeCurrent() const {
    SDL_GL_MakeCurrent(window_.get(), context_.get());
}

void SdlWindow::swap() const {
    SDL_GL_SwapWindow(window_.get());
}

void SdlWindow::setRelativeMouse(bool relative) {
    if (relative != relative_) {
        relative_ = relative;
        SDL_SetRelativeMouseMode(relative ? SDL_TRUE : SDL_FALSE);
        // Switching modes moves the pointer (to the window's middle, or back): that is no motion
        // of the player's hand, and would turn the view by half a screen.
        SDL_PumpEvents();
        SDL_FlushEvent(SDL_MOUSEMOTION);
    }
}

bool SdlWindow::setIcon(const Picture& picture, std::string& fault) {
    const std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, picture.width, picture.height, 32,
                                       SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);
    if (!surface) {
        fault = sdlFault("SDL cannot hold the icon");
        return false;
    }
    // The picture's rows run from the bottom up, a surface's from the top down.
    const std::size_t row = static_cast<std::size_t>(picture.width) * 4;
    for (int y = 0; y < picture.height; ++y) {
        std::memcpy(static_cast<std::uint8_t*>(surface->pixels) +
                        static_cast<std::size_t>(y) * static_cast<std::size_t>(surface->pitch),
                    picture.rgba.data() + static_cast<std::size_t>(picture.height - 1 - y) * row,
                    row);
    }
    SDL_SetWindowIcon(window_.get(), surface.get());
    return true;
}

void SdlWindow::showCursor(bool visible) {
    if (visible != cursorShown_) {
        cursorShown_ = visible;
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
    }
}

} // namespace engine

// The leak checker of sanitised builds asks for this: the system's D-Bus library, which SDL
// starts for the screen saver and input methods, keeps a buffer that it never frees.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
