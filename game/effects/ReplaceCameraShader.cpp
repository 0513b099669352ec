/*
 * Hands the shader's path to the camera beside it once, at start; without a camera nothing
 * happens.
 */
#include "game/effects/ReplaceCameraShader.h"

#include "engine/core/Node.h"
#include "engine/graphics/Camera.h"

namespace game {

void ReplaceCameraShader::start() {
    if (engine::Camera* camera = node().getComponent<engine::Camera>()) {
        camera->replacementShader = shaderReplacement.path;
    }
}

} // namespace game
