#include "game/player/FirstPersonCameraLook.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/core/GameManager.h"
#include "game/player/FirstPersonPlayer.h"
#include "game/player/PitchClamp.h"
#include "game/player/TP_PlayerScript.h"

#include <algorithm>
#include <cmath>

namespace game {

void FirstPersonCameraLook::LookRotation(engine::Node& characterNode, engine::Node& cameraNode) {
    engine::TouchpadState pad;
    if (input_) {
        pad = input_->touchpad("Touchpad");
    }
    const engine::vec2 turn = sensitivity_.turn(pad, {XSensitivity, YSensitivity});
    const float yRot = turn.x;
    const float xRot = turn.y;

    m_CharacterTargetRot *= glm::angleAxis(glm::radians(yRot), engine::vec3{0, 1, 0});
    const FirstPersonPlayer* player = fpPlayer.get();
    if (!player || player->onFoot) {
        m_CameraTargetRot *= glm::angleAxis(glm::radians(-xRot), engine::vec3{1, 0, 0});
    } else {
        // Riding: the camera looks level and straight ahead.
        m_CameraTargetRot = glm::identity<engine::quat>();
    }
    if (clampVerticalRotation) {
        m_CameraTargetRot = ClampRotationAroundXAxis(m_CameraTargetRot);
    }

    easeLook(characterNode, cameraNode, m_CharacterTargetRot, m_CameraTargetRot, smooth,
             smoothTime * time().deltaTime() * timeSpeedFactor);
}

void FirstPersonCameraLook::readLookSettings() {
    sensitivity_ = LookSensitivity::stored(settings());
}

void FirstPersonCameraLook::followBody() {
    if (const engine::Node* body = character.get()) {
        m_CharacterTargetRot = body->localRotation();
    }
    if (const engine::Node* camera = cam.get()) {
        m_CameraTargetRot = camera->localRotation();
    }
}

void FirstPersonCameraLook::start() {
    input_ = engine().requireService<engine::Input>(*this);
    readLookSettings();
    character = &node();
    cam = node().findChild(kCamera);
    m_CharacterTargetRot = node().localRotation();
    if (cam) {
        m_CameraTargetRot = cam->localRotation();
    }
    fpPlayer = getComponent<FirstPersonPlayer>();
    tpPlayer = getComponent<TP_PlayerScript>();
    if (Level* level = Level::of(*this)) {
        gameManager = level->gameManager();
    }
}

void FirstPersonCameraLook::update() {
    engine::Node* body = character.get();
    engine::Node* camera = cam.get();
    if (!body || !camera) {
        return;
    }
    // The third-person view turns the body itself; the look follows what it did, so that coming
    // back to first person goes on from there instead of turning back.
    if (const TP_PlayerScript* view = tpPlayer.get(); view && view->isTpMode) {
        m_CharacterTargetRot = body->localRotation();
        m_CameraTargetRot = camera->localRotation();
        return;
    }
    LookRotation(*body, *camera);
}

// The tilt about X kept within [MinimumX, MaximumX]; the result is left unnormalised, as the
// look always handed it on.
engine::quat FirstPersonCameraLook::ClampRotationAroundXAxis(engine::quat q) const {
    return clampPitch(q, MinimumX, MaximumX);
}

} // namespace game
