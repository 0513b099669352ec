#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Schema.h"
#include "game/core/GamePaths.h"
#include "game/core/Level.h"

#include <string_view>

namespace engine {
class Camera;
class Input;
} // namespace engine

namespace game {

class FirstPersonPlayer;
class GameManager;

// Keeps the first-person rig's head bob and arm sway in step with how the player moves, and
// sets the camera's field of view for the rig's animations. The rig rests while a cinematic
// holds it, in the death window, and while the body blocks, strikes or is hit.
class FirstPersonAnimate final : public engine::Component {
public:
    // The state the rig plays at once when the player is dazed.
    static constexpr std::string_view kDazedState = "FPCDazed";

    engine::Ref<engine::Camera> fpCam;

private:
    engine::Ref<engine::Animator> anim;

public:
    // The third-person body's controller, found at start.
    engine::Ref<engine::Animator> tpPlayerAnimator;

private:
    engine::Ref<FirstPersonPlayer> fpPlayer;
    engine::Ref<GameManager> gameManager;
    const engine::Input* input_ = nullptr;

public:
    // Fields of view for the rig's animation events, degrees.
    int normalFov = 65;
    int sprintingFov = 75;
    bool stopAnimation = false;
    // The last stick deflections seen on each axis, as magnitudes; they are kept across frames
    // so that the walking blend joins this push with the last one on the other axis.
    float calculatedSpeed = 0;
    float calculatedSpeedH = 0;
    float sumSpeed = 0;

    // Called by the rig's animations.
    void SetFoV(int fov);

    void start() override;
    void update() override;

    static void describe(engine::Schema<FirstPersonAnimate>& s);

private:
    void blendWalking(float vertical, float horizontal);
};

} // namespace game
