/*
 * Sets up an off-screen target the size of the screen at start and redirects both cameras to it by
 * writing its name into them. No pixels are handled here; the target is only a description.
 */
#include "game/effects/PostProcessFilter.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Screen.h"

namespace game {

void PostProcessFilter::start() {
    const engine::vec2 screen = engine::Screen::sizeOf(engine());
    // The size is read once, so a window resized later leaves the target as it was.
    mainRenderTexture = {.name = node().path() + "/mainRenderTexture",
                         .width = static_cast<int>(screen.x),
                         .height = static_cast<int>(screen.y),
                         .depthBits = kDepthBits,
                         .format = RenderTextureFormat::ARGB32};
    // Either camera may be unset; the other is still redirected.
    for (engine::Camera* camera : {BackgroundCamera.get(), MainCamera.get()}) {
        if (camera) {
            camera->targetTexture = mainRenderTexture.name;
        }
    }
    log().warning("PostProcessFilter on " + node().path() +
                  ": the window does not draw a target through a material yet, so its cameras "
                  "draw off screen");
}

} // namespace game
