/*
 * Drives the player's capsule once a frame: turns the view from the touch pad, picks a movement
 * vector and state, then applies gravity and moves the controller. awake() and start() cache the
 * components that update() reads; without the controller update() does nothing. moveDirection
 * outlives the frame, and jumps and falls depend on that: it is rebuilt from the stick only on the
 * ground, out of water and outside the death window, and otherwise carries on. Animator flags flow
 * both ways, since held actions root the player and the measured speed sets the first-person
 * walking flag.
 */
#include "game/player/FirstPersonPlayer.h"

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "game/combat/WeaponMeleeAnimate.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerSkillsAndAttributes.h"
#include "game/core/PlayerStats.h"
#include "game/items/EquipmentManager.h"
#include "game/player/TP_PlayerScript.h"

#include <algorithm>

namespace game {

namespace {

// Null both when the child is missing and when it has no animator, so callers need just one check.
engine::Animator* animatorAt(engine::Node& root, std::string_view path) {
    engine::Node* n = root.findChild(path);
    return n ? n->getComponent<engine::Animator>() : nullptr;
}

} // namespace

void FirstPersonPlayer::PlayerRotation(float horizontal, float vertical) {
    engine::Node& body = node();
    body.setLocalRotation(body.localRotation() *
                          glm::angleAxis(glm::radians(horizontal * 12), engine::vec3{0, 1, 0}));
    // The tilt is summed here and not read back from the camera, so the limit holds across frames:
    // at 55, a vertical of 1 adds 12 and stops at 60.
    rotation = std::clamp(rotation + vertical * 12, -60.0f, 60.0f);
    if (engine::Node* camera = cameraTransform.get()) {
        // The camera keeps its own yaw; its roll is reset to 0 with each turn.
        const engine::vec3 euler = camera->localEulerAngles();
        camera->setLocalRotation(engine::quatFromEuler({-rotation, euler.y, 0}));
    }
}

void FirstPersonPlayer::awake() {
    myTransform = &node();
    Level* level = Level::of(*this);
    engine::Node* camera = level ? level->role(LevelRole::MainCamera) : nullptr;
    // The level's main camera wins; the child camera is the fallback when there is no level or no
    // camera in that role.
    cameraTransform = camera ? camera : node().findChild(kCamera);
    controller = getComponent<engine::CharacterController>();
    if (engine::Node* player = level ? level->player() : nullptr) {
        equipManager = player->getComponentInChildren<EquipmentManager>();
    }
    if (level) {
        gameManager = level->gameManager();
    }
}

void FirstPersonPlayer::start() {
    input_ = engine().requireService<engine::Input>(*this);
    stats = getComponent<PlayerStats>();
    tpPlayer = getComponent<TP_PlayerScript>();
    skillsAttributes = getComponent<PlayerSkillsAndAttributes>();
    waterCheckPoint = node().findChild(kWaterCheckPoint);
    // A missing probe is only logged; the rest of the setup still runs.
    if (!waterCheckPoint) {
        log().warning("FirstPersonPlayer on " + node().name() + " has no child WaterCheckPoint");
    }
    wepMAnim = node().getComponentInChildren<WeaponMeleeAnimate>();
    equipManager = node().getComponentInChildren<EquipmentManager>();
    tpPlayerAnimator = animatorAt(node(), kTpBody);
    anim = animatorAt(node(), kFpRig);
    animWep = animatorAt(node(), kMeleeWeapon);
}

void FirstPersonPlayer::update() {
    engine::CharacterController* body = controller.get();
    if (!body) {
        return;
    }
    const float dt = time().deltaTime();
    const engine::Input* input = input_;

    // In third-person mode the touch pad is left alone here, so this component does not turn the
    // body.
    if (input && !(tpPlayer && tpPlayer->isTpMode)) {
        const engine::TouchpadState pad = input->touchpad("Touchpad");
        PlayerRotation(pad.horizontal, pad.vertical);
    }
    // Measured before this frame's move, so it is the speed the controller already had. A sprint
    // from a standstill therefore begins as a walk.
    playerVelocity = glm::length(body->velocity());

    engine::Animator* tp = tpPlayerAnimator.get();
    engine::Animator* weapon = animWep.get();
    auto tpSet = [tp](const char* name) { return tp && tp->getBool(name); };
    const bool weaponBlock = weapon && weapon->getBool("block");
    const bool actionHeld = tpSet("block") || tpSet("attack") || tpSet("gethit") || weaponBlock;
    const bool preDeath = gameManager && gameManager->playerPreDeath;

    if (!body->isGrounded() || actionHeld) {
        // In the air the old vector stands, which keeps a jump's momentum. A daze or a held action
        // clears it whole, vertical speed included.
        if (tpSet("dazed") || actionHeld) {
            moveDirection = engine::vec3{0};
            movingState = MovingSpeedState::Standing;
        }
    } else if (inWater || preDeath) {
        // The last direction stands: water and the death window ignore the stick.
    } else {
        const engine::JoystickState stick =
            input ? input->joystick("Joystick") : engine::JoystickState{};
        hor = stick.horizontal;
        ver = stick.vertical;
        body->height = 1.8f;
        // Rebuilding the vector also drops the fall speed gathered so far. A rider cannot
        // sidestep, so the sideways part is 0.
        moveDirection = node().rotation() * engine::vec3{onFoot ? hor : 0, 0, ver};

        PlayerSkillsAndAttributes* skills = skillsAttributes.get();
        auto advance = [skills](float amount) {
            if (skills) {
                skills->acrobaticsAdvancement += amount;
            }
        };
        const bool dazed = wepMAnim && wepMAnim->dazed;
        const bool blocking = wepMAnim && wepMAnim->blocking;
        if (onFoot) {
            if (dazed) {
                movingState = MovingSpeedState::Dazed;
                moveDirection = engine::vec3{0};
            } else if (hor == 0 && ver == 0) {
                movingState = MovingSpeedState::Standing;
            } else if (input && input->getButton("Sprint") && playerVelocity > 0) {
                // Sprint runs only forwards and with stamina of at least 1; otherwise the button
                // gives a walk. With the default speeds a full stick forward makes 0 + 5 running
                // and 0 + 4 walking.
                if (stats && stats->currentStamina >= 1 && ver > 0) {
                    movingState = MovingSpeedState::Running;
                    moveDirection *= baseSpeed + runningSpeed;
                    // Ten seconds of running add 0.05, the same as ten jumps at 0.005 each.
                    advance(dt * 0.005f);
                } else {
                    movingState = MovingSpeedState::Walking;
                    moveDirection *= baseSpeed + walkingSpeed;
                    advance(dt * 0.0025f);
                }
            } else if (blocking && playerVelocity > 0) {
                movingState = MovingSpeedState::Walking;
                // Having no skills component counts as low skill: at block 79 the default factor
                // is 1, at 80 it is 4.
                const bool lowBlock = !skills || skills->block < 80;
                moveDirection *= baseSpeed + (lowBlock ? slowedSpeed : walkingSpeed);
            } else {
                movingState = MovingSpeedState::Walking;
                moveDirection *= baseSpeed + walkingSpeed;
            }
        } else if (ver > 0) {
            if (speedIncreaser < horseSpeed) {
                // With the default of 8 the horse gains 8 per second, so it reaches full speed
                // after about one second.
                speedIncreaser += dt * horseSpeed;
            }
            movingState = MovingSpeedState::OnHorse;
            moveDirection *= speedIncreaser;
        } else {
            // Letting go or pulling back loses the built-up speed; the next ride forwards starts
            // from 0 again.
            speedIncreaser = 0;
            movingState = MovingSpeedState::Standing;
        }

        // Comes after the speed factors so that the upward speed is not multiplied by them, and
        // sits in the grounded branch so that there is no second jump in the air. With the
        // defaults, 9 against a gravity of 15 peaks after about 0.6 s at roughly 2.7 m.
        if (input && input->getButtonDown("pushBtn")) {
            if (onFoot) {
                movingState = MovingSpeedState::Jumping;
                moveDirection.y = jumpingSpeed;
                advance(0.005f);
            } else if (playerVelocity > 0) {
                moveDirection.y = jumpingSpeed;
            }
        }
    }

    if (engine::Animator* rig = anim.get()) {
        const bool walking = rig->getBool("walking");
        if (playerVelocity <= 0.1f && walking) {
            rig->setBool("walking", false);
        } else if (playerVelocity > 0.1f && !walking) {
            rig->setBool("walking", true);
        }
    }
    if (tp) {
        const bool standingStill =
            tp->getFloat("walkSpeed") < 0.5f && tp->getBool("walking") && !tp->getBool("rotating");
        tp->setBool("walking", !standingStill);
    }

    // Leaves before gravity and the move, so the death window holds the body in place, even in
    // mid-air.
    if (preDeath) {
        return;
    }
    // The factor scales both the speed gained and the distance moved. At factor 2 with half the
    // frame time, both come out as at normal speed.
    moveDirection.y -= gravity * dt * timeSpeedFactor;
    body->move(moveDirection * dt * timeSpeedFactor);
}

} // namespace game
