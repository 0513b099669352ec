#pragma once

#include "engine/core/EngineService.h"
#include "engine/core/Math.h"

namespace engine {

class Engine;

// The size of the screen (or window) in pixels. The window backend sets it when the window
// changes; headless runs keep the default or set their own. Cameras and canvases read it.
class Screen final : public EngineService {
public:
    static constexpr const char* kServiceName = "screen";

    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;

    Screen() = default;
    Screen(int width, int height) { setSize(width, height); }

    int width() const { return width_; }
    int height() const { return height_; }
    vec2 size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    // Sizes below one pixel become one, so that nothing divides by zero.
    void setSize(int width, int height);

    // The engine's screen size, or the default one when the engine has no Screen.
    static vec2 sizeOf(const Engine& engine);

    // Whether the on-screen touch controls are shown. The window sets it; canvases made for the
    // touch controls are drawn and take the pointer only while it is on, so that a desktop
    // never sees them. Off without a Screen.
    bool touchControls() const { return touchControls_; }
    void setTouchControls(bool shown) { touchControls_ = shown; }
    static bool touchControlsOf(const Engine& engine);

private:
    int width_ = kDefaultWidth;
    int height_ = kDefaultHeight;
    bool touchControls_ = false;
};

} // namespace engine
