#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Schema.h"
#include "game/core/GamePaths.h"
#include "game/core/Level.h"
#include "game/player/LookSensitivity.h"

#include <string_view>

namespace engine {
class Input;
} // namespace engine

namespace game {

class FirstPersonPlayer;
class GameManager;
class TP_PlayerScript;

// Turns the body left and right and tilts the first-person camera from the touch pad, with a
// clamp on the tilt and optional easing. Angles are degrees.
class FirstPersonCameraLook final : public engine::Component {
public:
    // The camera it tilts, below the body; without it there is nothing to look with.
    static constexpr std::string_view kCamera = paths::kFpCamera;

    // Scales the easing step; 0 freezes it.
    float timeSpeedFactor = 1;

private:
    engine::Ref<engine::Node> character; // this node, the body
    engine::Ref<engine::Node> cam;       // "FPCameraGO/FPCamera" below it
    const engine::Input* input_ = nullptr;

public:
    float XSensitivity = 2;
    float YSensitivity = 2;
    bool clampVerticalRotation = true;
    float MinimumX = -90;
    float MaximumX = 90;
    bool smooth = false;
    float smoothTime = 5;

private:
    // Target local orientations of the body and the camera; the look accumulates into them.
    engine::quat m_CharacterTargetRot = glm::identity<engine::quat>();
    engine::quat m_CameraTargetRot = glm::identity<engine::quat>();
    engine::Ref<FirstPersonPlayer> fpPlayer;
    engine::Ref<GameManager> gameManager;
    engine::Ref<TP_PlayerScript> tpPlayer;
    LookSensitivity sensitivity_;

public:
    // One look step for the given body and camera.
    void LookRotation(engine::Node& characterNode, engine::Node& cameraNode);
    // Reads the player's look settings again (the controls screen changed them).
    void readLookSettings();
    // Goes on from the body's and the camera's present turn, after something turned the player
    // at once (a door they passed through): the look keeps the new facing, not the old.
    void followBody();
    const LookSensitivity& lookSensitivity() const { return sensitivity_; }

    void start() override;
    void update() override;

    static void describe(engine::Schema<FirstPersonCameraLook>& s) {
        s.field<&FirstPersonCameraLook::timeSpeedFactor>()
            .field<&FirstPersonCameraLook::XSensitivity>()
            .field<&FirstPersonCameraLook::YSensitivity>()
            .field<&FirstPersonCameraLook::clampVerticalRotation>()
            .field<&FirstPersonCameraLook::MinimumX>()
            .field<&FirstPersonCameraLook::MaximumX>()
            .field<&FirstPersonCameraLook::smooth>()
            .field<&FirstPersonCameraLook::smoothTime>()
            .needsChild(std::string(kCamera));
    }

private:
    engine::quat ClampRotationAroundXAxis(engine::quat q) const;
};

} // namespace game
