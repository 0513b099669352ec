#include "engine/render/GameWindow.h"

#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/graphics/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Picture.h"
#include "engine/render/SdlDevices.h"
#include "engine/render/SdlWindow.h"
#include "engine/render/WindowRenderer.h"

#include <algorithm>
#include <chrono>
#include <optional>

namespace engine {

struct GameWindow::Impl {
    Engine& engine;
    WindowOptions options;
    std::unique_ptr<SdlWindow> window;
    WindowRenderer* renderer = nullptr;
    std::unique_ptr<SdlDevices> devices;
    int frames = 0;
    bool screenshotAsked = false;
    std::optional<WindowRenderer::Clock::time_point> last;

    Impl(Engine& e, WindowOptions o) : engine(e), options(std::move(o)) {}
};

std::unique_ptr<GameWindow> GameWindow::open(Engine& engine, const WindowOptions& options,
                                             std::string& fault) {
    if (!engine.service<Input>() || !engine.service<Screen>()) {
        fault = "the engine has no Input or Screen service for the window";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>(engine, options);
    impl->window = SdlWindow::open(options, fault);
    if (!impl->window) {
        return nullptr;
    }
    // A window without its icon still plays; the log says why it has none.
    if (!options.icon.empty()) {
        std::string iconFault;
        const std::optional<Picture> icon =
            Picture::readPng(engine.contentRoot() / options.icon, iconFault);
        if (!icon || !impl->window->setIcon(*icon, iconFault)) {
            engine.log().warning("The window has no icon: " + iconFault);
        }
    }
    // Mappings the player adds for pads SDL does not know (SDL itself reads the variable
    // SDL_GAMECONTROLLERCONFIG): a missing file is the usual case and says nothing.
    const std::filesystem::path mappings = engine.dirs().data / "gamecontrollerdb.txt";
    if (std::error_code missing;
        !engine.dirs().data.empty() && std::filesystem::exists(mappings, missing)) {
        std::string mappingFault;
        const int added = impl->window->addControllerMappings(mappings, mappingFault);
        if (added < 0) {
            engine.log().warning(shownPath(mappings) + ": " + mappingFault);
        } else {
            engine.log().info("Game controller mappings: " + std::to_string(added) + " read from " +
                              mappings.string());
        }
    }
    impl->renderer = &engine.addService(
        Phase::Drawing, std::make_unique<WindowRenderer>(engine, *impl->window, impl->options));
    impl->devices = std::make_unique<SdlDevices>(engine, *impl->window, *impl->renderer);
    // A player sees every frame: background loads take a share of the frame's time, not a
    // fixed number of pieces.
    engine.scenes().paceLoadsByTime();
    const glm::ivec2 size = impl->window->drawableSize();
    engine.log().info("Window open: " + std::to_string(size.x) + " x " + std::to_string(size.y) +
                      (options.fullscreen ? ", fullscreen" : "") +
                      (options.vsync ? ", vsync" : ", no vsync") + "; " + impl->window->driver());
    return std::unique_ptr<GameWindow>(new GameWindow(std::move(impl)));
}

GameWindow::GameWindow(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

GameWindow::~GameWindow() {
    impl_->devices.reset();
    // The renderer stays with the engine, but lets go of the context before it goes.
    impl_->renderer->close();
    impl_->window.reset();
}

bool GameWindow::beginFrame(float& delta, bool measured) {
    Impl& d = *impl_;
    const auto now = WindowRenderer::Clock::now();
    const double since = d.last ? std::chrono::duration<double>(now - *d.last).count() : 0.0;
    d.last = now;
    if (!d.devices->pump()) {
        return false;
    }
    if (measured) {
        // The first frame has no measure yet: it counts as one of the usual 60 a second.
        const double frame = d.frames == 0 ? 1.0 / 60.0 : since;
        delta = static_cast<float>(
            std::clamp(frame, 1e-4, static_cast<double>(d.options.maxFrameDelta)));
    }
    ++d.frames;
    if (!d.options.screenshot.empty() && d.frames == d.options.screenshotFrame) {
        d.renderer->requestScreenshot(d.options.screenshot);
        d.screenshotAsked = true;
    }
    d.renderer->frameBegan(now, since);
    return true;
}

std::string GameWindow::finish() const {
    const Impl& d = *impl_;
    if (d.options.screenshot.empty()) {
        return {};
    }
    if (!d.screenshotAsked || d.renderer->screenshotPending(d.options.screenshot)) {
        return shownPath(d.options.screenshot) + ": the run ended before frame " +
               std::to_string(d.options.screenshotFrame) + " was drawn";
    }
    return d.renderer->screenshotFault(d.options.screenshot);
}

WindowRenderer& GameWindow::renderer() const {
    return *impl_->renderer;
}

} // namespace engine
