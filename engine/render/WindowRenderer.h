#pragma once

#include "engine/core/EngineService.h"
#include "engine/core/Math.h"
#include "engine/render/FrameTimes.h"
#include "engine/render/Picture.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class Engine;
class SdlWindow;
class TouchControls;
struct WindowOptions;

// Draws the scene into the window in the frame's draw phase: every enabled camera with the
// meshes, sprites, particles, texts and lights it sees, then the canvases, the touch controls
// and the frame-time overlay over them. Everything is read from the components each frame,
// so a change shows in the next frame drawn, and what is destroyed leaves nothing behind.
class WindowRenderer final : public EngineService {
public:
    using Clock = std::chrono::steady_clock;

    WindowRenderer(Engine& engine, SdlWindow& window, const WindowOptions& options);
    ~WindowRenderer() override;
    WindowRenderer(const WindowRenderer&) = delete;
    WindowRenderer& operator=(const WindowRenderer&) = delete;

    void draw() override;

    // The window's drawable size changed; the screen follows it.
    void resized(int width, int height);
    // A frame began at `start` (before its input and steps), `frameTime` after the last one.
    void frameBegan(Clock::time_point start, double frameTime);

    // Writes the next drawn frame to a PNG file; the outcome is in screenshotFault(file) after
    // it. Requests of the same frame each get the picture.
    void requestScreenshot(std::filesystem::path file);
    bool screenshotPending(const std::filesystem::path& file) const;
    // Why the last screenshot to `file` could not be written; empty when it was.
    std::string screenshotFault(const std::filesystem::path& file) const;
    // Writes the next drawn frame to a new PNG in `folder` (F12), named by ScreenshotName from
    // `taken` when it is written: each request gets a file of its own and no file is replaced.
    void requestNewScreenshot(std::filesystem::path folder, std::time_t taken);
    // Keeps the next drawn frame as a picture.
    void requestCapture();
    const std::optional<Picture>& capture() const;

    void toggleStats();
    bool statsShown() const;
    TouchControls& touchControls();

    const FrameTimes& times() const;
    const DrawCounts& counts() const;

    // Lets go of everything drawn while the window's context is still there; draw() does
    // nothing afterwards.
    void close();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
