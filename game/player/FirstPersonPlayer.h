#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/CharacterController.h"
#include "engine/reflect/Schema.h"
#include "game/core/GamePaths.h"
#include "game/core/Level.h"
#include "game/player/MovingSpeedState.h"

#include <string>
#include <string_view>

namespace engine {
class Input;
} // namespace engine

namespace game {

class EquipmentManager;
class GameManager;
class PlayerSkillsAndAttributes;
class PlayerStats;
class TP_PlayerScript;
class WeaponMeleeAnimate;

// Moves the player's body on "[Player]" with its capsule controller: walking, running on the
// held sprint button, slowed behind a raised shield, jumping and gravity; rooted while dazed,
// blocking, attacking, hit or in the death window. Speeds are metres per second.
class FirstPersonPlayer final : public engine::Component {
public:
    // What it looks up below "[Player]": the camera (when no camera is tagged MainCamera), the
    // water probe, and the animators whose parameters it sets and reads.
    static constexpr std::string_view kCamera = paths::kFpCamera;
    static constexpr std::string_view kWaterCheckPoint = paths::kWaterCheckPoint;
    static constexpr std::string_view kTpBody = paths::kTpBody;
    static constexpr std::string_view kFpRig = paths::kFpRig;
    static constexpr std::string_view kMeleeWeapon = paths::kMeleeWeapon;

    // Scales all movement and gravity: 0 freezes the player, 2 makes up for a half-speed game.
    float timeSpeedFactor = 1;
    MovingSpeedState movingState = MovingSpeedState::Standing;

private:
    engine::Ref<engine::Node> myTransform;
    engine::Ref<engine::Node> cameraTransform;
    // The capsule character controller on this node.
    engine::Ref<engine::CharacterController> controller;
    engine::Ref<PlayerStats> stats;
    engine::Ref<PlayerSkillsAndAttributes> skillsAttributes;
    engine::Ref<WeaponMeleeAnimate> wepMAnim;
    engine::Ref<EquipmentManager> equipManager;
    engine::Ref<GameManager> gameManager;
    engine::Ref<TP_PlayerScript> tpPlayer;
    // "WaterCheckPoint" below this node; the level must provide it.
    engine::Ref<engine::Node> waterCheckPoint;

public:
    // The third-person body "[Player]/TPPlayer/TPC_Knight".
    engine::Ref<engine::Animator> tpPlayerAnimator;

private:
    engine::Ref<engine::Animator> anim;    // "[Player]/FPCameraGO"
    engine::Ref<engine::Animator> animWep; // ".../EquipmentGO/WeaponsMeleeGO"

public:
    // False while riding.
    bool onFoot = true;
    // Stick input is ignored while in water.
    bool inWater = false;
    float baseSpeed = 0;
    float walkingSpeed = 4;
    float runningSpeed = 5;
    float jumpingSpeed = 9;
    // Top riding speed, also its acceleration per second.
    float horseSpeed = 8;
    // Walking behind a shield with a low block skill.
    float slowedSpeed = 1;
    float gravity = 15;

private:
    engine::vec3 moveDirection{0};
    float hor = 0;
    float ver = 0;

public:
    // Length of the controller's actual velocity.
    float playerVelocity = 0;

private:
    const engine::Input* input_ = nullptr;
    float speedIncreaser = 0;

public:
    // Accumulated camera pitch of the touch-pad turning, degrees, -60 to 60.
    float rotation = 0;

    // Turns the body and tilts the camera by touch-pad deltas (per frame, not frame-time scaled).
    void PlayerRotation(float horizontal, float vertical);

    void awake() override;
    void start() override;
    void update() override;

    static void describe(engine::Schema<FirstPersonPlayer>& s) {
        s.field<&FirstPersonPlayer::timeSpeedFactor>()
            .field<&FirstPersonPlayer::movingState>()
            .field<&FirstPersonPlayer::tpPlayerAnimator>()
            .field<&FirstPersonPlayer::onFoot>()
            .field<&FirstPersonPlayer::inWater>()
            .field<&FirstPersonPlayer::baseSpeed>()
            .field<&FirstPersonPlayer::walkingSpeed>()
            .field<&FirstPersonPlayer::runningSpeed>()
            .field<&FirstPersonPlayer::jumpingSpeed>()
            .field<&FirstPersonPlayer::horseSpeed>()
            .field<&FirstPersonPlayer::slowedSpeed>()
            .field<&FirstPersonPlayer::gravity>()
            .field<&FirstPersonPlayer::playerVelocity>()
            .field<&FirstPersonPlayer::rotation>()
            .needsChild(std::string(kWaterCheckPoint));
        // The animators are optional, but one that is there must know what is set on it.
        using engine::ParameterKind;
        const auto animated = [&s](std::string_view path, const char* name, ParameterKind kind) {
            s.needsChildParameter(std::string(path), name, kind,
                                  engine::AnimatorPresence::Optional);
        };
        animated(kFpRig, "walking", ParameterKind::Bool);
        animated(kMeleeWeapon, "block", ParameterKind::Bool);
        animated(kTpBody, "walkSpeed", ParameterKind::Float);
        for (const char* name : {"walking", "rotating", "block", "attack", "gethit", "dazed"}) {
            animated(kTpBody, name, ParameterKind::Bool);
        }
        Level::neededBy(s);
    }
};

} // namespace game
