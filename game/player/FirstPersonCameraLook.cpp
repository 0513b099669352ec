#include "game/player/FirstPersonCameraLook.h"

#include "game/core/GameManager.h"
#include "game/player/FirstPersonPlayer.h"

namespace game {

// The look arrives with the first-person controller; until then the view holds still.
void FirstPersonCameraLook::LookRotation(engine::Node& /*characterNode*/,
                                         engine::Node& /*cameraNode*/) {}

void FirstPersonCameraLook::start() {}

void FirstPersonCameraLook::update() {}

engine::quat FirstPersonCameraLook::ClampRotationAroundXAxis(engine::quat q) const {
    return q;
}

} // namespace game
