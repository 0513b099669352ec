#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// How the game's window opens and what a run with it does besides playing.
struct WindowOptions {
    std::string title = "Nine Chapters";
    // The class the desktop knows the window by (X11's WM_CLASS, Wayland's app id), matched
    // with the desktop file's StartupWMClass; empty: SDL's own guess (the program's name).
    std::string windowClass;
    // The window's icon, a PNG in the content folder; empty: none.
    std::filesystem::path icon;
    // The window's size in pixels; in fullscreen, the display mode asked for when
    // `resolutionGiven`, otherwise the desktop's own.
    int width = 1280;
    int height = 720;
    bool resolutionGiven = false;
    bool fullscreen = false;
    bool vsync = true;
    // Writes a PNG of frame `screenshotFrame` (counted from 1) to this file; empty: none.
    std::filesystem::path screenshot;
    int screenshotFrame = 1;
    // Shows the on-screen touch controls, or hides them, whatever content/input/touch.json says.
    std::optional<bool> touchControls;
    // Starts with the frame-time overlay shown (F3 toggles it).
    bool showStats = false;
    // The most seconds a measured frame counts for, so that a stall does not leap the game ahead.
    float maxFrameDelta = 0.1f;
};

} // namespace engine
