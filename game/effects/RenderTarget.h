#pragma once

#include <string>

namespace game {

// How a camera image's pixels are stored.
enum class RenderTextureFormat { ARGB32, ARGBHalf, Depth };

// How a camera draws its image: lit pass by pass, or through a buffer of the scene's surfaces.
// The engine's window draws every camera forward.
enum class RenderingPath { Forward, Deferred };

// An image a camera draws into in place of the screen, known to the cameras by its name
// (`Camera::targetTexture`).
struct RenderTarget {
    std::string name;
    int width = 0;
    int height = 0;
    int depthBits = 0;
    RenderTextureFormat format = RenderTextureFormat::ARGB32;
    friend bool operator==(const RenderTarget&, const RenderTarget&) = default;
};

} // namespace game
